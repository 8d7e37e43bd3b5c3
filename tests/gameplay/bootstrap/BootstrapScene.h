// The start-up scene on the headless backend, built with the game's own assembly steps: the
// creature and every service, a temporary data folder, and a game clock probing a loopback time
// server (or a closed port, for untrusted time). A test can quit and start the game again on the
// same folder.
#pragma once

#include "support/AssembledScene.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace TestSupport {

using namespace std::chrono_literals;

// The time server's answer: 22 December 2026, 10:07:00 UTC.
inline const std::chrono::system_clock::time_point ServerNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 10h + 7min;

class BootstrapScene : public AssembledScene {
protected:
    using Bootstrap = Tovrelune::Gameplay::GameBootstrap;
    using CreatureState = Tovrelune::Core::Creature::CreatureState;

    BootstrapScene() { device.SetDeviceUtcNow(ServerNow); }
    ~BootstrapScene() override { app.reset(); }  // before the time server stops

    // The clock probes a loopback server that answers with ServerNow.
    void TrustedTime() {
        server.emplace();
        server->server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
            response.set_header("Date", "Tue, 22 Dec 2026 10:07:00 GMT");
        });
        server->Run();
        Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({server->Url("/probe")});
    }
    // The clock probes a port where nothing listens: the game runs on untrusted device time.
    static void UntrustedTime() { ProbeNowhere(); }

    // A fresh application with the game's scene; the previous one, if any, is torn down first.
    void Launch() {
        Engine::Scene& scene = NewScene();
        steps.creature = Tovrelune::App::CreatureStep::Build(scene, assets);
        steps.services = Tovrelune::App::ServicesStep::Build(scene, assets, steps.creature, steps.room);
        resumed = 0;
        resumedWith.reset();
        onResumed = bootstrap->Resumed.Subscribe([this](const auto& offline, const auto& report) {
            ++resumed;
            resumedWith.emplace(offline, report.SimulatedDuration);
        });
    }

    void LaunchAndWait() {
        Launch();
        StepUntilReady();
    }

    CreatureState& Creature() { return *controller->State(); }

    std::optional<EngineTests::LoopbackServer> server;
    int resumed = 0;
    std::optional<std::pair<Bootstrap::OfflineResult, std::chrono::duration<double>>> resumedWith;
    Engine::Subscription onResumed;
};

}  // namespace TestSupport
