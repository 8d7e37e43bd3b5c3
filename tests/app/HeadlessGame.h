// The whole game scene on the headless backend, as the desktop would start it: a fresh device
// (data folder, time zone, clock set by the test) and a time probe that fails at once on a closed
// local port, so the device's clock is the game's and nothing leaves the machine.
#pragma once

#include "support/AssembledScene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace AppTests {

using namespace std::chrono_literals;

// 10 March 2027, a Wednesday.
inline std::chrono::system_clock::time_point March10(std::chrono::hours hour) {
    return std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + hour;
}

class HeadlessGame : public TestSupport::AssembledScene {
protected:
    // A new application with the assembled scene, its device clock at `utc`, stepped until the
    // game has started up.
    void Launch(std::chrono::system_clock::time_point utc) {
        device.SetDeviceUtcNow(utc);
        AssembleGame();
        objects = Tovrelune::App::GameScene::ObjectsOf(steps);
        StepUntilReady();
    }

    Tovrelune::App::GameSceneObjects objects;
};

}  // namespace AppTests
