// An HTTP server on 127.0.0.1 and a free port, run on its own thread for the length of a test.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace EngineTests {

class LoopbackServer {
public:
    LoopbackServer() {
        port = server.bind_to_any_port("127.0.0.1");
        server.set_keep_alive_max_count(1);
    }
    ~LoopbackServer() { Stop(); }

    void Run() {
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread;
};

}  // namespace EngineTests
