// A Java VM inside a desktop process, for running the Java bridge where there is no phone: the
// tests put stand-ins of the Android classes on its class path. A process holds at most one VM
// (JNI allows no second one, even after the first is destroyed), so it is made once and kept.
//
// The VM runs with JNI's own checks (-Xcheck:jni). Where ART aborts the app on a misuse (a call
// made with an exception pending, say), this VM only prints a warning and carries on: everything
// it prints is captured here, so that a test can fail on any "WARNING in native method".
#pragma once

#include "engine/backend/jni/JavaVmName.h"

#include <string>

namespace Engine::Jni {

class HostJavaVm {
public:
    HostJavaVm() = delete;

    // What a JNI check prints when native code misused JNI.
    static constexpr const char* JniWarning = "WARNING in native method";
    // Whether the VM's output reports a misuse: a JNI warning, or more local references than the
    // frame was made for.
    static bool ReportsMisuse(const std::string& printed) {
        return printed.find(JniWarning) != std::string::npos ||
               printed.find("WARNING: JNI local refs") != std::string::npos;
    }

    // The process's VM, created on the first call with this class path (folders joined by ':')
    // and JNI's own checks switched on (-Xcheck:jni); later calls return the same VM whatever they
    // pass. Throws JavaException when the VM cannot be created.
    static JavaVm* Get(const std::string& classPath);

    // Everything the VM printed since the last take (it is also passed on to standard error).
    static std::string TakeOutput();

    // Deliberate misuse, for the tests that prove the bridge and the capture see it (the VM must
    // exist). Leaves a Java exception with this message pending on the calling thread.
    static void LeaveExceptionPending(const std::string& message);
    // Makes one JNI call with an exception pending, which the checks report as a warning, then
    // clears the exception.
    static void ProvokeJniWarning();
};

}  // namespace Engine::Jni
