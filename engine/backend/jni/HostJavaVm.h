// A Java VM inside a desktop process, for running the Java bridge where there is no phone: the
// tests put stand-ins of the Android classes on its class path. A process holds at most one VM
// (JNI allows no second one, even after the first is destroyed), so it is made once and kept.
#pragma once

#include <string>

struct JavaVM_;

namespace Engine::Jni {

class HostJavaVm {
public:
    HostJavaVm() = delete;

    // The process's VM, created on the first call with this class path (folders joined by ':')
    // and JNI's own checks switched on (-Xcheck:jni); later calls return the same VM whatever they
    // pass. Throws JavaException when the VM cannot be created.
    static JavaVM_* Get(const std::string& classPath);
};

}  // namespace Engine::Jni
