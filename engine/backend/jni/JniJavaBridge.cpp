// The Java bridge over JNI. Everything that touches jni.h for the bridge lives in this file.
#include "engine/backend/jni/JniJavaBridge.h"

#include "engine/ui/Utf8.h"

#include <jni.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Jni {

namespace {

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

// UTF-8 to UTF-16 and back, since JNI's own "modified UTF-8" differs for characters beyond U+FFFF.
// The bytes are read by the game's one decoder, so a malformed text crosses to Java as it shows.
std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = Utf8::Next(text, i);
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        Utf8::Append(out, code);
    }
    return out;
}

// The message of a Java exception: getMessage(), or the exception's own text when it has none.
std::string Describe(JNIEnv* env, jthrowable thrown) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (throwable == nullptr) {
        env->ExceptionClear();
        return "exception Java";
    }
    for (const char* method : {"getMessage", "toString"}) {
        jmethodID id = env->GetMethodID(throwable, method, "()Ljava/lang/String;");
        if (id == nullptr) {
            env->ExceptionClear();
            continue;
        }
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, id));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            continue;
        }
        if (text != nullptr) return ToUtf8(env, text);
    }
    return "exception Java";
}

// Clears a pending Java exception and throws it as a JavaException.
void ThrowIfPending(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) return;
    env->ExceptionClear();
    std::string message = Describe(env, thrown);
    env->DeleteLocalRef(thrown);
    throw JavaException(message);
}

// The class name of an object, for error messages; "?" when it cannot be read.
std::string ClassNameOf(JNIEnv* env, jobject object) {
    jclass type = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName = classClass != nullptr ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    auto name = getName != nullptr && type != nullptr ? static_cast<jstring>(env->CallObjectMethod(type, getName)) : nullptr;
    if (env->ExceptionCheck() || name == nullptr) {
        env->ExceptionClear();
        return "?";
    }
    return ToUtf8(env, name);
}

enum class Kind { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, String, Object };

struct ParsedSignature {
    std::vector<Kind> parameters;
    // Per parameter: the type's descriptor ("Landroid/content/Context;", "[I"), empty for primitives.
    std::vector<std::string> descriptors;
    Kind result = Kind::Void;
};

// A class's descriptor as Class.forName names it: "android.content.Context", "[Landroid.net.Uri;".
std::string BinaryName(const std::string& descriptor) {
    std::string name = descriptor.front() == 'L' ? descriptor.substr(1, descriptor.size() - 2) : descriptor;
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

[[noreturn]] void BadSignature(const std::string& signature) {
    throw JavaException("signature JNI invalide : " + signature);
}

Kind ReadType(const std::string& signature, std::size_t& at) {
    if (at >= signature.size()) BadSignature(signature);
    const char c = signature[at++];
    switch (c) {
        case 'V': return Kind::Void;
        case 'Z': return Kind::Boolean;
        case 'B': return Kind::Byte;
        case 'C': return Kind::Char;
        case 'S': return Kind::Short;
        case 'I': return Kind::Int;
        case 'J': return Kind::Long;
        case 'F': return Kind::Float;
        case 'D': return Kind::Double;
        case 'L': {
            const std::size_t end = signature.find(';', at);
            if (end == std::string::npos || end == at) BadSignature(signature);
            const bool isString = signature.compare(at, end - at, "java/lang/String") == 0;
            at = end + 1;
            return isString ? Kind::String : Kind::Object;
        }
        case '[': {
            const Kind element = ReadType(signature, at);
            if (element == Kind::Void) BadSignature(signature);
            return Kind::Object;
        }
        default: BadSignature(signature);
    }
}

ParsedSignature ParseMethod(const std::string& signature) {
    ParsedSignature parsed;
    std::size_t at = 0;
    if (signature.empty() || signature[at++] != '(') BadSignature(signature);
    while (at < signature.size() && signature[at] != ')') {
        const std::size_t start = at;
        const Kind kind = ReadType(signature, at);
        if (kind == Kind::Void) BadSignature(signature);
        parsed.parameters.push_back(kind);
        const bool reference = kind == Kind::String || kind == Kind::Object;
        parsed.descriptors.push_back(reference ? signature.substr(start, at - start) : std::string());
    }
    if (at >= signature.size()) BadSignature(signature);
    ++at;
    parsed.result = ReadType(signature, at);
    if (at != signature.size()) BadSignature(signature);
    return parsed;
}

Kind ParseField(const std::string& signature) {
    std::size_t at = 0;
    const Kind kind = ReadType(signature, at);
    if (kind == Kind::Void || at != signature.size()) BadSignature(signature);
    return kind;
}

jobject ToJava(JavaObjectId id) { return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(id)); }

// The class a parameter's descriptor names, looked up through the bridge (and kept there).
using ClassLookup = std::function<jclass(const std::string& descriptor)>;

[[noreturn]] void Mismatch(const std::string& method, std::size_t index, const std::string& declared, const std::string& given) {
    throw JavaException(method + " : l'argument " + std::to_string(index + 1) + " doit être un " + BinaryName(declared) +
                        ", pas un " + given);
}

// The arguments as JNI values, each checked against the parameter it fills (an object against
// the declared class, since JNI itself would take any object for any class); strings become
// local references of the caller's frame.
std::vector<jvalue> ToValues(JNIEnv* env, const std::string& method, const ParsedSignature& parsed,
                             const JavaArguments& arguments, const ClassLookup& classFor) {
    if (arguments.size() != parsed.parameters.size()) {
        throw JavaException(method + " : " + std::to_string(parsed.parameters.size()) + " argument(s) attendu(s), " +
                            std::to_string(arguments.size()) + " donné(s)");
    }
    std::vector<jvalue> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Kind kind = parsed.parameters[i];
        jvalue& value = values[i];
        bool fits = true;
        std::visit(
            [&](const auto& argument) {
                using T = std::decay_t<decltype(argument)>;
                if constexpr (std::is_same_v<T, bool>) {
                    fits = kind == Kind::Boolean;
                    value.z = argument ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    if (kind == Kind::Int) value.i = argument;
                    else if (kind == Kind::Short) value.s = static_cast<jshort>(argument);
                    else if (kind == Kind::Byte) value.b = static_cast<jbyte>(argument);
                    else if (kind == Kind::Char) value.c = static_cast<jchar>(argument);
                    else fits = false;
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    fits = kind == Kind::Long;
                    value.j = argument;
                } else if constexpr (std::is_same_v<T, float>) {
                    fits = kind == Kind::Float;
                    value.f = argument;
                } else if constexpr (std::is_same_v<T, double>) {
                    fits = kind == Kind::Double;
                    value.d = argument;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    fits = kind == Kind::String || kind == Kind::Object;
                    if (fits && kind == Kind::Object && parsed.descriptors[i] != "Ljava/lang/Object;") {
                        jclass stringClass = env->FindClass("java/lang/String");
                        ThrowIfPending(env);
                        if (stringClass == nullptr) throw JavaException("classe introuvable : java.lang.String");
                        if (!env->IsAssignableFrom(stringClass, classFor(parsed.descriptors[i]))) {
                            Mismatch(method, i, parsed.descriptors[i], "java.lang.String");
                        }
                    }
                    if (fits) {
                        const std::u16string units = ToUtf16(argument);
                        value.l = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
                        ThrowIfPending(env);
                        if (value.l == nullptr) throw JavaException("plus de mémoire pour les textes Java");
                    }
                } else {
                    fits = kind == Kind::String || kind == Kind::Object;
                    value.l = ToJava(argument);
                    if (fits && value.l != nullptr && parsed.descriptors[i] != "Ljava/lang/Object;" &&
                        !env->IsInstanceOf(value.l, classFor(parsed.descriptors[i]))) {
                        Mismatch(method, i, parsed.descriptors[i], ClassNameOf(env, value.l));
                    }
                }
            },
            arguments[i]);
        if (!fits) throw JavaException(method + " : l'argument " + std::to_string(i + 1) + " ne correspond pas à la signature");
    }
    return values;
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
        jmethodID forName =
            env->GetStaticMethodID(classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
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

JavaResult JniJavaBridge::Invoke(Session& session, _jobject* target, _jobject* type, bool isStatic, const std::string& method,
                                 const std::string& signature, const JavaArguments& arguments) {
    JNIEnv* env = session.env;
    const ParsedSignature parsed = ParseMethod(signature);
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
            result = (isStatic ? env->CallStaticBooleanMethodA(klass, id, a) : env->CallBooleanMethodA(target, id, a)) == JNI_TRUE;
            break;
        case Kind::Byte:
            result = std::int32_t{isStatic ? env->CallStaticByteMethodA(klass, id, a) : env->CallByteMethodA(target, id, a)};
            break;
        case Kind::Char:
            result = std::int32_t{isStatic ? env->CallStaticCharMethodA(klass, id, a) : env->CallCharMethodA(target, id, a)};
            break;
        case Kind::Short:
            result = std::int32_t{isStatic ? env->CallStaticShortMethodA(klass, id, a) : env->CallShortMethodA(target, id, a)};
            break;
        case Kind::Int:
            result = std::int32_t{isStatic ? env->CallStaticIntMethodA(klass, id, a) : env->CallIntMethodA(target, id, a)};
            break;
        case Kind::Long:
            result = std::int64_t{isStatic ? env->CallStaticLongMethodA(klass, id, a) : env->CallLongMethodA(target, id, a)};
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

JavaResult JniJavaBridge::ReadField(Session& session, _jobject* target, _jobject* type, bool isStatic, const std::string& field,
                                    const std::string& signature) {
    JNIEnv* env = session.env;
    const Kind kind = ParseField(signature);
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
        case Kind::Byte: result = std::int32_t{isStatic ? env->GetStaticByteField(klass, id) : env->GetByteField(target, id)}; break;
        case Kind::Char: result = std::int32_t{isStatic ? env->GetStaticCharField(klass, id) : env->GetCharField(target, id)}; break;
        case Kind::Short:
            result = std::int32_t{isStatic ? env->GetStaticShortField(klass, id) : env->GetShortField(target, id)};
            break;
        case Kind::Int: result = std::int32_t{isStatic ? env->GetStaticIntField(klass, id) : env->GetIntField(target, id)}; break;
        case Kind::Long: result = std::int64_t{isStatic ? env->GetStaticLongField(klass, id) : env->GetLongField(target, id)}; break;
        case Kind::Float: result = isStatic ? env->GetStaticFloatField(klass, id) : env->GetFloatField(target, id); break;
        case Kind::Double: result = isStatic ? env->GetStaticDoubleField(klass, id) : env->GetDoubleField(target, id); break;
        case Kind::String:
        case Kind::Object: object = isStatic ? env->GetStaticObjectField(klass, id) : env->GetObjectField(target, id); break;
    }
    ThrowIfPending(env);
    if (kind == Kind::String && object != nullptr) return ToUtf8(env, static_cast<jstring>(object));
    if (kind == Kind::String || kind == Kind::Object) return Own(session, object);
    return result;
}

JavaResult JniJavaBridge::CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                     const JavaArguments& arguments) {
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

JavaResult JniJavaBridge::GetStaticField(const std::string& className, const std::string& field, const std::string& signature) {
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
    const ParsedSignature parsed = ParseMethod(constructorSignature);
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
