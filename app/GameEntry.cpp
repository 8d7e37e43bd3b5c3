// The entry both platforms run: SDL_main.
#include "app/GameEntry.h"

#include "app/DesktopGame.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"

#include "engine/core/Application.h"
#include "engine/platform/IJavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <string>
#include <variant>

// Starts the game and runs it to its end, turning each failed start into a logged reason and exit
// code 1. The platform comes first, because the asset thread reads through the source and folders
// it sets. Loading then overlaps with the opening of the window, and the two meet again before the
// network settings, the scene and the renderer's wiring, in that order. On a phone, the folder
// step falls back to internal storage rather than stop the start.
extern "C" int SDL_main(int argc, char* argv[]) {
    (void)argc;  // the game takes no command line
    (void)argv;
    return Tovrelune::App::GameEntry::Run();
}

namespace Tovrelune::App {

void GameEntry::UseAndroidFolders(Engine::IJavaBridge& bridge, const std::string& internalStorage, std::string& error) {
    // Set before any call through the bridge, so the saves have their folder even when the cache
    // lookup fails.
    Engine::Paths::SetPersistentDataPath(internalStorage);
    std::string cache;
    try {
        Engine::JavaObject activity = bridge.CurrentActivity();
        Engine::JavaResult folder = bridge.Call(activity.Id(), "getCacheDir", "()Ljava/io/File;", {});
        // A result of another type, or a null File, leaves `cache` empty instead of throwing.
        if (const auto* file = std::get_if<Engine::JavaObject>(&folder); file != nullptr && !file->IsNull()) {
            Engine::JavaResult path = bridge.Call(file->Id(), "getAbsolutePath", "()Ljava/lang/String;", {});
            if (const auto* text = std::get_if<std::string>(&path)) cache = *text;
        }
        // Kept inside the try: when a call throws, this line is skipped and the exception's own
        // message stays in `error`.
        if (cache.empty()) error = "getCacheDir() sans dossier";
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    if (cache.empty()) cache = Engine::Paths::Join(internalStorage, "cache");
    Engine::Paths::SetTemporaryCachePath(cache);
}

#if !defined(__ANDROID__)
bool GameEntry::PreparePlatform(std::string&) {
    // The desktop keeps its XDG folders; the assets come from the build's folder (the default source).
    Engine::Paths::UseDesktopUserFolders(DesktopGame::ApplicationName);
    return true;
}
#endif

int GameEntry::Run() {
    // Taken before the platform is prepared, so that work counts in the start time given to the
    // runner.
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    if (!PreparePlatform(error)) {
        Engine::Log::Error("[Application] Plateforme impossible a preparer : " + error);
        return 1;
    }
    // The assets load while the window and its GL context open.
    std::future<GameAssets> assets = std::async(std::launch::async, GameAssets::Load);
    // Declared before the runner, which is created on it, so it is destroyed after it.
    Engine::Application application;
    auto settings = DesktopGame::WindowSettings();
    settings.startedAt = started;
    auto runner = Engine::Sdl::SdlApplicationRunner::Create(application, settings, &error);
    // Leaving here still waits for the asset thread: a future from std::async blocks in its
    // destructor until the task ends.
    if (!runner) {
        Engine::Log::Error("[Application] Impossible d'ouvrir la fenêtre du jeu : " + error);
        return 1;
    }
    const GameAssets loaded = assets.get();
    // Before the scene makes the clock, whose first probe goes to the publisher's address.
    loaded.InstallNetworkSettings();
    const GameSceneObjects objects = GameScene::Assemble(application.GetScene(), loaded);
    DesktopGame::Wire(objects, runner->Scene());
    // The first frame runs apart from the loop so its time can be logged at once: 0.8464 s is
    // rounded to 846 ms.
    runner->RunFrame();
    Engine::Log::Info("[Application] Première image en " +
                      std::to_string(std::lround(runner->FirstFrameSeconds() * 1000.0)) + " ms.");
    runner->Run();
    return 0;
}

}  // namespace Tovrelune::App
