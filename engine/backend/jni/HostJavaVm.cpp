// Creating the desktop process's one Java VM, and catching what its checks print.
#include "engine/backend/jni/HostJavaVm.h"

#include "engine/platform/JavaException.h"

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine::Jni {

namespace {

// What the VM printed. Never destroyed: the VM outlives the process's static destructors, and its
// own threads still print at exit (its signal check warns when a library changes a handler), so a
// buffer destroyed before them would be written after its free.
struct CapturedOutput {
    std::mutex mutex;
    std::string text;
};

CapturedOutput& Captured() {
    static CapturedOutput* captured = new CapturedOutput;
    return *captured;
}

JavaVM* hostVm = nullptr;

// The VM's every line of output (its "vfprintf" hook): kept for the tests, and still shown.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    char buffer[1024];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::string text;
        if (static_cast<std::size_t>(length) < sizeof buffer) {
            text.assign(buffer, static_cast<std::size_t>(length));
        } else {
            text.resize(static_cast<std::size_t>(length) + 1);
            va_list again;
            va_copy(again, arguments);
            std::vsnprintf(text.data(), text.size(), format, again);
            va_end(again);
            text.resize(static_cast<std::size_t>(length));
        }
        CapturedOutput& captured = Captured();
        std::lock_guard lock(captured.mutex);
        captured.text += text;
    }
    return std::vfprintf(stream != nullptr ? stream : stderr, format, arguments);
}

JNIEnv* EnvOfThisThread() {
    void* env = nullptr;
    if (hostVm == nullptr || hostVm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        throw JavaException("aucune machine Java sur ce fil");
    }
    return static_cast<JNIEnv*>(env);
}

}  // namespace

JavaVm* HostJavaVm::Get(const std::string& classPath) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (hostVm != nullptr) return hostVm;

    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The VM leaves the process's signals (gtest's, the sanitizers') alone.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    JavaVM* vm = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        throw JavaException("la machine Java n'a pas pu démarrer");
    }
    hostVm = vm;
    return hostVm;
}

std::string HostJavaVm::TakeOutput() {
    CapturedOutput& captured = Captured();
    std::lock_guard lock(captured.mutex);
    return std::exchange(captured.text, std::string());
}

void HostJavaVm::LeaveExceptionPending(const std::string& message) {
    JNIEnv* env = EnvOfThisThread();
    jclass type = env->FindClass("java/lang/IllegalStateException");
    if (type == nullptr || env->ThrowNew(type, message.c_str()) != 0) throw JavaException("exception Java non lancée");
    env->DeleteLocalRef(type);  // allowed with the exception pending
}

void HostJavaVm::ProvokeJniWarning() {
    JNIEnv* env = EnvOfThisThread();
    LeaveExceptionPending("avertissement voulu");
    jclass object = env->FindClass("java/lang/Object");  // not allowed with an exception pending
    env->ExceptionClear();
    if (object != nullptr) env->DeleteLocalRef(object);
}

}  // namespace Engine::Jni
