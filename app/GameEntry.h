// The game's one entry. SDL's Android glue loads libmain.so and calls SDL_main in it; the desktop
// launcher (main.cpp) calls the same function from the same library, so the desktop runs exactly
// the start a phone runs: the platform's folders and asset source, the assets, the window, the
// network settings, the scene, the frames.
#pragma once

#include <string>

namespace Engine {
class IJavaBridge;
}

// C linkage and exported: the Android glue finds it by this name. (Laid out by hand: clang-format
// 14 splits the declaration around the preprocessor lines.)
// clang-format off
extern "C"
#if defined(__GNUC__)
    __attribute__((visibility("default")))
#endif
    int SDL_main(int argc, char* argv[]);
// clang-format on

namespace Tovrelune::App {

class GameEntry {
public:
    GameEntry() = delete;

    // Everything SDL_main does, until the window closes (or the system ends the activity). 0 when
    // the game ran; 1 when it could not start (the log says why).
    static int Run();

    // The folders of a phone: saves in the app's internal storage (`internalStorage`, from SDL),
    // the package download in the activity's cache folder (getCacheDir through the bridge). When
    // the bridge cannot tell, the cache goes under the internal storage, and `error` says why.
    static void UseAndroidFolders(Engine::IJavaBridge& bridge, const std::string& internalStorage, std::string& error);

private:
    // The platform's part: the Java bridge, folders and asset source on Android (AndroidPlatform.cpp),
    // the XDG folders and the build's assets on the desktop.
    static bool PreparePlatform(std::string& error);
};

}  // namespace Tovrelune::App
