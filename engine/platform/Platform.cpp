// The installed Java bridge, and owned Java references releasing themselves through it.
#include "engine/platform/Platform.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<IJavaBridge*> installedBridge{nullptr};
}

bool Platform::IsAndroid() noexcept { return installedBridge.load() != nullptr; }
IJavaBridge* Platform::JavaBridge() noexcept { return installedBridge.load(); }
void Platform::InstallJavaBridge(IJavaBridge* bridge) noexcept { installedBridge = bridge; }

void JavaObject::Release() noexcept {
    if (_bridge != nullptr && _id != JavaObjectId::Null) _bridge->Release(_id);
    _bridge = nullptr;
    _id = JavaObjectId::Null;
}

}  // namespace Engine
