// The stand-in Android device of the tests: the host JVM's bridge installed as the
// platform's, a fresh stand-in activity, the device's answers reset, and the cache folder of a
// clean test environment. Undone when it goes.
#pragma once

#include "support/HostJava.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/platform/Platform.h"

#include <string>

namespace TestSupport {

class AndroidDevice {
public:
    AndroidDevice() {
        auto& java = TestSupport::HostJava();
        TestSupport::ResetAndroidDevice();
        call("setCacheDir", device.CacheFolder());
        {
            Engine::JavaObject activity = java.NewObject("android.app.Activity", "()V", {});
            java.SetCurrentActivity(activity.Id());
        }
        Engine::Platform::InstallJavaBridge(&java);
        referencesAtStart = java.LiveReferences();
    }
    ~AndroidDevice() {
        Engine::Platform::InstallJavaBridge(nullptr);
        TestSupport::HostJava().SetCurrentActivity(Engine::JavaObjectId::Null);
    }
    AndroidDevice(const AndroidDevice&) = delete;
    AndroidDevice& operator=(const AndroidDevice&) = delete;

    void SetSdkInt(int level) { call("setSdkInt", std::int32_t{level}); }
    void SetVersionCode(int code) { call("setVersionCode", std::int32_t{code}); }
    void SetInstalledReadable(bool readable) { call("setInstalledReadable", readable); }
    void SetCanRequestInstalls(bool can) { call("setCanRequestInstalls", can); }
    void SetStartActivityFailure(const std::string& message) { call("setStartActivityFailure", message); }
    void SetFileProviderFailure(const std::string& message) { call("setFileProviderFailure", message); }
    // Signers one per line.
    void SetInstalledSigners(const std::string& signers) { call("setInstalledSigners", signers); }
    void AddArchive(const std::string& path, const std::string& packageName, const std::string& signers) {
        TestSupport::HostJava().CallStatic("standin.Device", "addArchive",
                                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                           {path, packageName, signers});
    }
    std::string TakeCalls() { return TestSupport::TakeAndroidCalls(); }
    // Java objects the game obtained and still holds, beyond those alive at the start.
    std::int64_t HeldReferences() const { return TestSupport::HostJava().LiveReferences() - referencesAtStart; }

    Engine::Headless::TestEnvironment device;

private:
    template <typename T>
    void call(const char* method, T value) {
        std::string signature;
        if constexpr (std::is_same_v<T, bool>) signature = "(Z)V";
        else if constexpr (std::is_same_v<T, std::int32_t>) signature = "(I)V";
        else signature = "(Ljava/lang/String;)V";
        TestSupport::HostJava().CallStatic("standin.Device", method, signature, {value});
    }

    std::int64_t referencesAtStart = 0;
};

}  // namespace TestSupport
