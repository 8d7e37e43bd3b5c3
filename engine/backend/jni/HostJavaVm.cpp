// Creating the desktop process's one Java VM.
#include "engine/backend/jni/HostJavaVm.h"

#include "engine/platform/JavaException.h"

#include <jni.h>

#include <mutex>
#include <vector>

namespace Engine::Jni {

JavaVM_* HostJavaVm::Get(const std::string& classPath) {
    static std::mutex mutex;
    static JavaVM* vm = nullptr;
    std::lock_guard lock(mutex);
    if (vm != nullptr) return vm;

    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The VM leaves the process's signals (gtest's, the sanitizers') alone.
        {const_cast<char*>("-Xrs"), nullptr},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        vm = nullptr;
        throw JavaException("la machine Java n'a pas pu démarrer");
    }
    return vm;
}

}  // namespace Engine::Jni
