// The whole game scene on the headless backend, as the desktop would start it: a fresh device
// (data folder, time zone, clock set by the test) and a time probe that fails at once on a closed
// local port, so the device's clock is the game's and nothing leaves the machine.
#pragma once

#include "support/ClosedPort.h"
#include "app/GameScene.h"

#include "core/clock/ServerTimeProvider.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace AppTests {

using namespace std::chrono_literals;

// 10 March 2027, a Wednesday.
inline std::chrono::system_clock::time_point March10(std::chrono::hours hour) {
    return std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + hour;
}

using TestSupport::ClosedPort;

class HeadlessGame : public ::testing::Test {
protected:
    HeadlessGame() {
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});
    }
    ~HeadlessGame() override {
        app.reset();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
    }

    // A new application with the assembled scene, its device clock at `utc`, stepped until the
    // game has started up.
    void Launch(std::chrono::system_clock::time_point utc) {
        app.reset();
        app = std::make_unique<Engine::Application>();
        device.SetDeviceUtcNow(utc);
        objects = Tovrelune::App::GameScene::Assemble(app->GetScene());
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!(objects.bootstrap && objects.bootstrap->IsReady()) && std::chrono::steady_clock::now() < deadline) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(objects.bootstrap && objects.bootstrap->IsReady()) << log.Dump();
    }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    std::unique_ptr<Engine::Application> app;
    Tovrelune::App::GameSceneObjects objects;
};

}  // namespace AppTests
