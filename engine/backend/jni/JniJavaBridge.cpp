// The Java bridge over JNI: threads, local frames, classes, calls and the channel from Java.
#include "engine/backend/jni/JniJavaBridge.h"

#include "engine/backend/jni/JniSignature.h"
#include "engine/backend/jni/JniValues.h"

#include <jni.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Jni {

namespace {

using Kind = JniSignature::Kind;

constexpr jint Version = JNI_VERSION_1_6;
constexpr const char* ChannelClass = "fr.tovrelune.android.NativeChannel";

// Detaches, when the thread ends, a thread that the bridge attached (never one Java made).
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

JNIEnv* EnvForThisThread(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, Version);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status == JNI_EDETACHED) {
        JavaVMAttachArgs arguments{Version, const_cast<char*>("Tovrelune"), nullptr};
        JNIEnv* attached = nullptr;
#if defined(__ANDROID__)
        JNIEnv** target = &attached;
#else
        void** target = reinterpret_cast<void**>(&attached);
#endif
        if (vm->AttachCurrentThread(target, &arguments) == JNI_OK) {
            attachment.vm = vm;
            return attached;
        }
    }
    throw JavaException("ce fil n'a pas pu se rattacher à la machine Java");
}

// Messages from Java, by channel; shared so that a delivery in progress outlives a close.
struct ChannelTable {
    std::mutex mutex;
    std::map<std::int64_t, std::shared_ptr<IJavaBridge::MessageHandler>> handlers;
    std::int64_t next = 1;
};

ChannelTable& Channels() {
    static ChannelTable table;
    return table;
}

void JNICALL SendMessage(JNIEnv* env, jclass, jlong channel, jstring name, jlong subject, jstring text, jlong number) {
    std::shared_ptr<IJavaBridge::MessageHandler> handler;
    {
        ChannelTable& table = Channels();
        std::lock_guard lock(table.mutex);
        const auto found = table.handlers.find(channel);
        if (found != table.handlers.end()) handler = found->second;
    }
    if (!handler) return;
    try {
        JavaMessage message{ToUtf8(env, name), subject, ToUtf8(env, text), number};
        (*handler)(message);
    } catch (...) {
        // Nothing may unwind into the Java frames above.
    }
}

}  // namespace

// The calling thread's JNI environment with a local frame that is popped on every path.
class JniJavaBridge::Session {
public:
    Session(JavaVm* vm, std::size_t extraReferences) : env(EnvForThisThread(vm)) {
        // Native code that called Java itself and left its exception pending: any further JNI call
        // would be undefined (ART aborts, HotSpot warns). It is cleared and this call refused.
        if (env->ExceptionCheck()) {
            jthrowable thrown = env->ExceptionOccurred();
            env->ExceptionClear();
            const std::string message = Describe(env, thrown);
            env->DeleteLocalRef(thrown);
            throw JavaException("une exception Java était restée en attente, appel refusé : " + message);
        }
        if (env->PushLocalFrame(static_cast<jint>(32 + 2 * extraReferences)) != 0) {
            env->ExceptionClear();
            throw JavaException("plus de mémoire pour les références Java");
        }
    }
    ~Session() { env->PopLocalFrame(nullptr); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    JNIEnv* env;
};

JniJavaBridge::JniJavaBridge(JavaVm* vm) : _vm(vm) {
    if (vm == nullptr) throw JavaException("aucune machine Java");
}

JniJavaBridge::~JniJavaBridge() {
    try {
        JNIEnv* env = EnvForThisThread(_vm);
        if (_activity != nullptr) env->DeleteGlobalRef(_activity);
        if (_classLoader != nullptr) env->DeleteGlobalRef(_classLoader);
        for (auto& [name, type] : _classes) env->DeleteGlobalRef(type);
    } catch (...) {
    }
}

JavaObject JniJavaBridge::Own(Session& session, _jobject* local) {
    if (local == nullptr) return {};
    jobject global = session.env->NewGlobalRef(local);
    if (global == nullptr) throw JavaException("plus de mémoire pour les références Java");
    ++_liveReferences;
    return JavaObject(*this, static_cast<JavaObjectId>(reinterpret_cast<std::uintptr_t>(global)));
}

void JniJavaBridge::SetCurrentActivity(JavaObjectId activity) { SetCurrentActivity(ToJava(activity)); }

void JniJavaBridge::SetCurrentActivity(_jobject* activity) {
    Session session(_vm, 0);
    JNIEnv* env = session.env;
    jobject activityRef = nullptr;
    jobject loaderRef = nullptr;
    if (activity != nullptr) {
        jclass type = env->GetObjectClass(activity);
        jclass classClass = env->FindClass("java/lang/Class");
        ThrowIfPending(env);
        if (type == nullptr || classClass == nullptr) throw JavaException("classe de l'activité illisible");
        jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        ThrowIfPending(env);
        if (getClassLoader == nullptr) throw JavaException("méthode introuvable : getClassLoader");
        jobject loader = env->CallObjectMethod(type, getClassLoader);
        ThrowIfPending(env);
        activityRef = env->NewGlobalRef(activity);
        if (loader != nullptr) loaderRef = env->NewGlobalRef(loader);
        if (activityRef == nullptr || (loader != nullptr && loaderRef == nullptr)) {
            if (activityRef != nullptr) env->DeleteGlobalRef(activityRef);
            if (loaderRef != nullptr) env->DeleteGlobalRef(loaderRef);
            throw JavaException("plus de mémoire pour les références Java");
        }
    }
    std::lock_guard lock(_mutex);
    if (_activity != nullptr) env->DeleteGlobalRef(_activity);
    if (_classLoader != nullptr) env->DeleteGlobalRef(_classLoader);
    _activity = activityRef;
    _classLoader = loaderRef;
}

JavaObject JniJavaBridge::CurrentActivity() {
    Session session(_vm, 0);
    std::lock_guard lock(_mutex);
    if (_activity == nullptr) throw JavaException("aucune activité Android");
    return Own(session, _activity);
}

_jobject* JniJavaBridge::FindClass(Session& session, const std::string& className) {
    JNIEnv* env = session.env;
    jobject loader = nullptr;
    {
        std::lock_guard lock(_mutex);
        const auto found = _classes.find(className);
        if (found != _classes.end()) return found->second;
        if (_classLoader != nullptr) loader = env->NewLocalRef(_classLoader);
    }
    jobject type = nullptr;
    if (loader != nullptr) {
        // Class.forName rather than loadClass: it also knows array classes ("[Landroid.net.Uri;").
        jclass classClass = env->FindClass("java/lang/Class");
        ThrowIfPending(env);
        if (classClass == nullptr) throw JavaException("classe introuvable : java.lang.Class");
        jmethodID forName = env->GetStaticMethodID(classClass, "forName",
                                                   "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
        ThrowIfPending(env);
        if (forName == nullptr) throw JavaException("méthode introuvable : Class.forName");
        const std::u16string units = ToUtf16(className);
        jstring name = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        ThrowIfPending(env);
        if (name == nullptr) throw JavaException("plus de mémoire pour les textes Java");
        type = env->CallStaticObjectMethod(classClass, forName, name, JNI_FALSE, loader);
    } else {
        std::string path = className;
        std::replace(path.begin(), path.end(), '.', '/');
        type = env->FindClass(path.c_str());
    }
    ThrowIfPending(env);
    if (type == nullptr) throw JavaException("classe introuvable : " + className);
    jobject global = env->NewGlobalRef(type);
    if (global == nullptr) throw JavaException("plus de mémoire pour les références Java");
    std::lock_guard lock(_mutex);
    const auto [at, inserted] = _classes.emplace(className, global);
    if (!inserted) env->DeleteGlobalRef(global);
    return at->second;
}

std::function<jclass(const std::string&)> JniJavaBridge::ClassesFor(Session& session) {
    return [this, &session](const std::string& descriptor) {
        return static_cast<jclass>(FindClass(session, BinaryName(descriptor)));
    };
}

JavaResult JniJavaBridge::Invoke(Session& session, _jobject* target, _jobject* type, bool isStatic,
                                 const std::string& method, const std::string& signature,
                                 const JavaArguments& arguments) {
    JNIEnv* env = session.env;
    const JniSignature parsed = JniSignature::OfMethod(signature);
    auto klass = static_cast<jclass>(type);
    jmethodID id = isStatic ? env->GetStaticMethodID(klass, method.c_str(), signature.c_str())
                            : env->GetMethodID(klass, method.c_str(), signature.c_str());
    ThrowIfPending(env);
    if (id == nullptr) throw JavaException("méthode introuvable : " + method + signature);
    const std::vector<jvalue> values = ToValues(env, method, parsed, arguments, ClassesFor(session));
    const jvalue* a = values.data();
    JavaResult result;
    jobject object = nullptr;
    switch (parsed.result) {
        case Kind::Void:
            isStatic ? env->CallStaticVoidMethodA(klass, id, a) : env->CallVoidMethodA(target, id, a);
            break;
        case Kind::Boolean:
            result = (isStatic ? env->CallStaticBooleanMethodA(klass, id, a)
                               : env->CallBooleanMethodA(target, id, a)) == JNI_TRUE;
            break;
        case Kind::Byte:
            result =
                std::int32_t{isStatic ? env->CallStaticByteMethodA(klass, id, a) : env->CallByteMethodA(target, id, a)};
            break;
        case Kind::Char:
            result =
                std::int32_t{isStatic ? env->CallStaticCharMethodA(klass, id, a) : env->CallCharMethodA(target, id, a)};
            break;
        case Kind::Short:
            result = std::int32_t{isStatic ? env->CallStaticShortMethodA(klass, id, a)
                                           : env->CallShortMethodA(target, id, a)};
            break;
        case Kind::Int:
            result =
                std::int32_t{isStatic ? env->CallStaticIntMethodA(klass, id, a) : env->CallIntMethodA(target, id, a)};
            break;
        case Kind::Long:
            result =
                std::int64_t{isStatic ? env->CallStaticLongMethodA(klass, id, a) : env->CallLongMethodA(target, id, a)};
            break;
        case Kind::Float:
            result = isStatic ? env->CallStaticFloatMethodA(klass, id, a) : env->CallFloatMethodA(target, id, a);
            break;
        case Kind::Double:
            result = isStatic ? env->CallStaticDoubleMethodA(klass, id, a) : env->CallDoubleMethodA(target, id, a);
            break;
        case Kind::String:
        case Kind::Object:
            object = isStatic ? env->CallStaticObjectMethodA(klass, id, a) : env->CallObjectMethodA(target, id, a);
            break;
    }
    ThrowIfPending(env);
    if (parsed.result == Kind::String && object != nullptr) return ToUtf8(env, static_cast<jstring>(object));
    if (parsed.result == Kind::String || parsed.result == Kind::Object) return Own(session, object);
    return result;
}

JavaResult JniJavaBridge::ReadField(Session& session, _jobject* target, _jobject* type, bool isStatic,
                                    const std::string& field, const std::string& signature) {
    JNIEnv* env = session.env;
    const Kind kind = JniSignature::OfField(signature);
    auto klass = static_cast<jclass>(type);
    jfieldID id = isStatic ? env->GetStaticFieldID(klass, field.c_str(), signature.c_str())
                           : env->GetFieldID(klass, field.c_str(), signature.c_str());
    ThrowIfPending(env);
    if (id == nullptr) throw JavaException("champ introuvable : " + field);
    JavaResult result;
    jobject object = nullptr;
    switch (kind) {
        case Kind::Void: break;
        case Kind::Boolean:
            result = (isStatic ? env->GetStaticBooleanField(klass, id) : env->GetBooleanField(target, id)) == JNI_TRUE;
            break;
        case Kind::Byte:
            result = std::int32_t{isStatic ? env->GetStaticByteField(klass, id) : env->GetByteField(target, id)};
            break;
        case Kind::Char:
            result = std::int32_t{isStatic ? env->GetStaticCharField(klass, id) : env->GetCharField(target, id)};
            break;
        case Kind::Short:
            result = std::int32_t{isStatic ? env->GetStaticShortField(klass, id) : env->GetShortField(target, id)};
            break;
        case Kind::Int:
            result = std::int32_t{isStatic ? env->GetStaticIntField(klass, id) : env->GetIntField(target, id)};
            break;
        case Kind::Long:
            result = std::int64_t{isStatic ? env->GetStaticLongField(klass, id) : env->GetLongField(target, id)};
            break;
        case Kind::Float:
            result = isStatic ? env->GetStaticFloatField(klass, id) : env->GetFloatField(target, id);
            break;
        case Kind::Double:
            result = isStatic ? env->GetStaticDoubleField(klass, id) : env->GetDoubleField(target, id);
            break;
        case Kind::String:
        case Kind::Object:
            object = isStatic ? env->GetStaticObjectField(klass, id) : env->GetObjectField(target, id);
            break;
    }
    ThrowIfPending(env);
    if (kind == Kind::String && object != nullptr) return ToUtf8(env, static_cast<jstring>(object));
    if (kind == Kind::String || kind == Kind::Object) return Own(session, object);
    return result;
}

JavaResult JniJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                     const std::string& signature, const JavaArguments& arguments) {
    Session session(_vm, arguments.size());
    jobject type = FindClass(session, className);
    return Invoke(session, nullptr, type, true, method, signature, arguments);
}

JavaResult JniJavaBridge::Call(JavaObjectId target, const std::string& method, const std::string& signature,
                               const JavaArguments& arguments) {
    if (target == JavaObjectId::Null) throw JavaException("appel de " + method + " sur un objet Java nul");
    Session session(_vm, arguments.size());
    jobject type = session.env->GetObjectClass(ToJava(target));
    if (type == nullptr) throw JavaException("classe illisible pour l'appel de " + method);
    return Invoke(session, ToJava(target), type, false, method, signature, arguments);
}

JavaResult JniJavaBridge::GetStaticField(const std::string& className, const std::string& field,
                                         const std::string& signature) {
    Session session(_vm, 0);
    jobject type = FindClass(session, className);
    return ReadField(session, nullptr, type, true, field, signature);
}

JavaResult JniJavaBridge::GetField(JavaObjectId target, const std::string& field, const std::string& signature) {
    if (target == JavaObjectId::Null) throw JavaException("lecture de " + field + " sur un objet Java nul");
    Session session(_vm, 0);
    jobject type = session.env->GetObjectClass(ToJava(target));
    if (type == nullptr) throw JavaException("classe illisible pour la lecture de " + field);
    return ReadField(session, ToJava(target), type, false, field, signature);
}

JavaObject JniJavaBridge::NewObject(const std::string& className, const std::string& constructorSignature,
                                    const JavaArguments& arguments) {
    Session session(_vm, arguments.size());
    JNIEnv* env = session.env;
    const JniSignature parsed = JniSignature::OfMethod(constructorSignature);
    if (parsed.result != Kind::Void) BadSignature(constructorSignature);
    auto type = static_cast<jclass>(FindClass(session, className));
    jmethodID constructor = env->GetMethodID(type, "<init>", constructorSignature.c_str());
    ThrowIfPending(env);
    if (constructor == nullptr) throw JavaException("constructeur introuvable : " + className + constructorSignature);
    const std::vector<jvalue> values = ToValues(env, className, parsed, arguments, ClassesFor(session));
    jobject made = env->NewObjectA(type, constructor, values.data());
    ThrowIfPending(env);
    if (made == nullptr) throw JavaException("objet Java non créé : " + className);
    return Own(session, made);
}

void JniJavaBridge::Release(JavaObjectId id) noexcept {
    if (id == JavaObjectId::Null) return;
    try {
        EnvForThisThread(_vm)->DeleteGlobalRef(ToJava(id));
        --_liveReferences;
    } catch (...) {
    }
}

void JniJavaBridge::RegisterChannelNatives(Session& session) {
    {
        std::lock_guard lock(_mutex);
        if (_channelsRegistered) return;
    }
    JNIEnv* env = session.env;
    auto type = static_cast<jclass>(FindClass(session, ChannelClass));
    JNINativeMethod send{const_cast<char*>("send"), const_cast<char*>("(JLjava/lang/String;JLjava/lang/String;J)V"),
                         reinterpret_cast<void*>(&SendMessage)};
    if (env->RegisterNatives(type, &send, 1) != 0) {
        ThrowIfPending(env);
        throw JavaException(std::string("méthode native non enregistrée : ") + ChannelClass + ".send");
    }
    ThrowIfPending(env);
    std::lock_guard lock(_mutex);
    _channelsRegistered = true;
}

std::int64_t JniJavaBridge::OpenChannel(MessageHandler handler) {
    {
        Session session(_vm, 0);
        RegisterChannelNatives(session);
    }
    ChannelTable& table = Channels();
    std::lock_guard lock(table.mutex);
    const std::int64_t channel = table.next++;
    table.handlers[channel] = std::make_shared<MessageHandler>(std::move(handler));
    return channel;
}

void JniJavaBridge::CloseChannel(std::int64_t channel) noexcept {
    ChannelTable& table = Channels();
    std::lock_guard lock(table.mutex);
    table.handlers.erase(channel);
}

}  // namespace Engine::Jni
