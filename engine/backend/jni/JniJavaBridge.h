// The Java bridge over JNI: the game's calls into the Android Java runtime, and the channels
// through which our Java classes answer. On a phone it runs over the VM and activity that SDL's
// Android glue hands over; on the desktop the tests run it over a host VM (HostJavaVm).
//
// Every Java object handed out is a JNI global reference owned by a JavaObject; every local
// reference a call makes lives in a local frame popped before the call returns, so a thousand
// calls leave nothing behind. A calling thread that the VM does not know is attached on its first
// call and detached when it ends. Classes are looked up through the activity's class loader once
// there is an activity (a native thread's default loader sees only the system's classes on a phone).
//
// Misuse ends in a JavaException, never in the VM: each object argument is checked against the
// class its parameter declares (JNI itself would take any object, which ART aborts on and which is
// type confusion without checks); every JNI result that can fail is checked; and a Java exception
// that other native code left pending is cleared and the call refused, since no JNI call may be
// made with one pending.
#pragma once

#include "engine/platform/IJavaBridge.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/backend/jni/JavaVmName.h"

// From <jni.h>, which only the bridge's own .cpp files include.
class _jobject;
class _jclass;

namespace Engine::Jni {

class JniJavaBridge final : public IJavaBridge {
public:
    explicit JniJavaBridge(JavaVm* vm);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    // The activity CurrentActivity hands out (the bridge keeps its own reference; null forgets it).
    // From the Android glue: the activity's jobject; in tests: an object made through this bridge.
    void SetCurrentActivity(_jobject* activity);
    void SetCurrentActivity(JavaObjectId activity);

    // Throws JavaException when no activity was set.
    JavaObject CurrentActivity() override;
    JavaResult CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                          const JavaArguments& arguments) override;
    JavaResult Call(JavaObjectId target, const std::string& method, const std::string& signature,
                    const JavaArguments& arguments) override;
    JavaResult GetStaticField(const std::string& className, const std::string& field,
                              const std::string& signature) override;
    JavaResult GetField(JavaObjectId target, const std::string& field, const std::string& signature) override;
    JavaObject NewObject(const std::string& className, const std::string& constructorSignature,
                         const JavaArguments& arguments) override;
    void Release(JavaObjectId id) noexcept override;

    // Registers the native side of fr.tovrelune.android.NativeChannel on first use; throws
    // JavaException when that class cannot be found.
    std::int64_t OpenChannel(MessageHandler handler) override;
    void CloseChannel(std::int64_t channel) noexcept override;

    // Java objects handed out and not released yet (global references this bridge made).
    std::int64_t LiveReferences() const noexcept { return _liveReferences.load(); }

private:
    class Session;
    class ClassTable;

    JavaObject Own(Session& session, _jobject* local);
    JavaResult Invoke(Session& session, _jobject* target, _jobject* type, bool isStatic, const std::string& method,
                      const std::string& signature, const JavaArguments& arguments);
    JavaResult ReadField(Session& session, _jobject* target, _jobject* type, bool isStatic, const std::string& field,
                         const std::string& signature);
    // className as Class.forName takes it ("android.content.Context", "[Landroid.net.Uri;").
    _jobject* FindClass(Session& session, const std::string& className);
    // The declared classes of object parameters, by descriptor, for checking arguments against them.
    std::function<_jclass*(const std::string&)> ClassesFor(Session& session);
    void RegisterChannelNatives(Session& session);

    JavaVm* _vm;
    std::mutex _mutex;  // guards the activity, the class loader and the class cache
    _jobject* _activity = nullptr;
    _jobject* _classLoader = nullptr;
    std::map<std::string, _jobject*> _classes;
    bool _channelsRegistered = false;
    std::atomic<std::int64_t> _liveReferences{0};
};

}  // namespace Engine::Jni
