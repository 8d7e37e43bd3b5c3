// The installed Java bridge, and owned Java references releasing themselves through it.
#include "engine/platform/Platform.h"

#include <atomic>

#if defined(__GLIBC__) || defined(__ANDROID__)
#include <malloc.h>
#endif

namespace Engine {

namespace {
std::atomic<IJavaBridge*> installedBridge{nullptr};
}

bool Platform::IsAndroid() noexcept { return installedBridge.load() != nullptr; }
IJavaBridge* Platform::JavaBridge() noexcept { return installedBridge.load(); }
void Platform::InstallJavaBridge(IJavaBridge* bridge) noexcept { installedBridge = bridge; }

void Platform::ReturnFreeMemory() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#elif defined(__ANDROID__) && defined(M_PURGE) && __ANDROID_API__ >= 26
    mallopt(M_PURGE, 0);  // older systems have no call for it: their allocator keeps the pages
#endif
}

void JavaObject::Release() noexcept {
    if (_bridge != nullptr && _id != JavaObjectId::Null) _bridge->Release(_id);
    _bridge = nullptr;
    _id = JavaObjectId::Null;
}

}  // namespace Engine
