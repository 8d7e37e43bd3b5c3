// A HEAD request over HTTPS to a test's loopback server, stepped by its own application until it
// ends (or ten seconds pass): what the game's time probe does, for the tests of the trust it uses.
#pragma once

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"

#include <chrono>
#include <string>
#include <thread>

namespace TestSupport {

inline Engine::WebRequest SecureProbe(int port, const std::string& path) {
    using namespace std::chrono_literals;
    Engine::Application app;
    Engine::WebRequest request = Engine::WebRequest::Head("https://127.0.0.1:" + std::to_string(port) + path, 5.0);
    request.Send();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        app.Step(1.0 / 60.0);
        std::this_thread::sleep_for(1ms);
    }
    return request;
}

}  // namespace TestSupport
