// The Java VM's structure as the bridge's headers name it without including <jni.h>: the desktop
// JDK calls it JavaVM_, the Android NDK _JavaVM, and both headers make JavaVM an alias of theirs.
#pragma once

#if defined(__ANDROID__)
struct _JavaVM;
#else
struct JavaVM_;
#endif

namespace Engine::Jni {

#if defined(__ANDROID__)
using JavaVm = _JavaVM;
#else
using JavaVm = JavaVM_;
#endif

}  // namespace Engine::Jni
