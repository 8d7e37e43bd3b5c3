// Tovrelune on the desktop: the game's scene in a portrait window until the window is closed.
#include "app/DesktopGame.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <chrono>
#include <cmath>
#include <future>
#include <string>

int main() {
    using namespace Tovrelune::App;
    const auto started = std::chrono::steady_clock::now();
    Engine::Paths::UseDesktopUserFolders(DesktopGame::ApplicationName);
    // The assets load while the window and its GL context open.
    std::future<GameAssets> assets = std::async(std::launch::async, GameAssets::Load);
    Engine::Application application;
    auto settings = DesktopGame::WindowSettings();
    settings.startedAt = started;
    std::string error;
    auto runner = Engine::Sdl::SdlApplicationRunner::Create(application, settings, &error);
    if (!runner) {
        Engine::Log::Error("[Application] Impossible d'ouvrir la fenêtre du jeu : " + error);
        return 1;
    }
    const GameAssets loaded = assets.get();
    // Before the scene makes the clock, whose first probe goes to the publisher's address.
    loaded.InstallNetworkSettings();
    const GameSceneObjects objects = GameScene::Assemble(application.GetScene(), loaded);
    DesktopGame::Wire(objects, runner->Scene());
    runner->RunFrame();
    Engine::Log::Info("[Application] Première image en " +
                      std::to_string(std::lround(runner->FirstFrameSeconds() * 1000.0)) + " ms.");
    runner->Run();
    return 0;
}
