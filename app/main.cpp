// Tovrelune on the desktop: the game's scene in a portrait window until the window is closed.
#include "app/DesktopGame.h"
#include "app/GameScene.h"

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <cmath>
#include <string>

int main() {
    using namespace Tovrelune::App;
    Engine::Paths::UseDesktopUserFolders(DesktopGame::ApplicationName);
    Engine::Application application;
    const GameSceneObjects objects = GameScene::Assemble(application.GetScene());
    std::string error;
    auto runner = Engine::Sdl::SdlApplicationRunner::Create(application, DesktopGame::WindowSettings(), &error);
    if (!runner) {
        Engine::Log::Error("[Application] Impossible d'ouvrir la fenêtre du jeu : " + error);
        return 1;
    }
    DesktopGame::Wire(objects, runner->Scene());
    runner->RunFrame();
    Engine::Log::Info("[Application] Première image en " +
                      std::to_string(std::lround(runner->FirstFrameSeconds() * 1000.0)) + " ms.");
    runner->Run();
    return 0;
}
