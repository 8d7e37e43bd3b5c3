// The test process's Java bridge over its one host JVM, whose class path holds our Java classes
// and the stand-ins of the Android classes (tests/java). Made at first use and kept to the end:
// a process can hold only one JVM.
#pragma once

#include "engine/backend/jni/HostJavaVm.h"
#include "engine/backend/jni/JniJavaBridge.h"

#include <string>
#include <variant>

namespace TestSupport {

inline Engine::Jni::JniJavaBridge& HostJava() {
    static Engine::Jni::JniJavaBridge bridge(Engine::Jni::HostJavaVm::Get(TOVRELUNE_JAVA_CLASS_PATH));
    return bridge;
}

// Every call the stand-in Android classes recorded since the last take, one a line.
inline std::string TakeAndroidCalls() {
    return std::get<std::string>(HostJava().CallStatic("standin.Calls", "take", "()Ljava/lang/String;", {}));
}

// The stand-in device back to its defaults (API 33, build 11, installs allowed, one signer).
inline void ResetAndroidDevice() { HostJava().CallStatic("standin.Device", "reset", "()V", {}); }

}  // namespace TestSupport
