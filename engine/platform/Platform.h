// Facts about the platform the game runs on, and its Java bridge when there is one.
#pragma once

#include "engine/platform/IJavaBridge.h"

namespace Engine {

class Platform {
public:
    Platform() = delete;

    // True when a Java bridge is installed: on Android, and in tests that install a stand-in bridge.
    static bool IsAndroid() noexcept;
    // The installed bridge, or null (always null on the desktop).
    static IJavaBridge* JavaBridge() noexcept;
    // Installs the bridge (it must outlive its installation); null uninstalls it.
    static void InstallJavaBridge(IJavaBridge* bridge) noexcept;
};

}  // namespace Engine
