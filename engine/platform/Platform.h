// Facts about the platform the game runs on, and its Java bridge when there is one.
#pragma once

#include "engine/platform/IJavaBridge.h"

namespace Engine {

class Platform {
public:
    Platform() = delete;

    // True when a Java bridge is installed: on Android, and in tests that install a stand-in bridge.
    static bool IsAndroid() noexcept;
    // The installed bridge, or null (always null on the desktop). Only the scene assembly reads it,
    // to hand it to the parts that call Java; they never look it up themselves.
    static IJavaBridge* JavaBridge() noexcept;
    // Installs the bridge (it must outlive its installation); null uninstalls it.
    static void InstallJavaBridge(IJavaBridge* bridge) noexcept;

    // Hands the heap's wholly free pages back to the system. Loading and the driver's shader builds
    // leave megabytes of freed blocks inside the heap that the allocator would otherwise keep
    // resident for the whole game. It allocates nothing; call it when the game settles, not per frame.
    static void ReturnFreeMemory() noexcept;
};

}  // namespace Engine
