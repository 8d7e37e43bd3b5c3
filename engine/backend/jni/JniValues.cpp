// Values crossing the JNI boundary: texts, exceptions and call arguments.
#include "engine/backend/jni/JniValues.h"

#include "engine/ui/Utf8.h"

#include <jni.h>

#include <type_traits>
#include <variant>

namespace Engine::Jni {

// Utf8::Next moves the index itself, so the loop has no increment. A character beyond U+FFFF
// becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D and whose
// lower ten give 0xDE00.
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

// GetStringRegion copies the units into our own buffer, so there is no pinned string to release
// afterwards. A null text, or a copy that raises an exception, gives an empty string.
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
        // A high half counts as a pair only when a low half follows it. The bound on i keeps the
        // look-ahead inside the text when a high half comes last.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // The reverse of ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is
            // U+1F600. The extra step of i then skips the low half.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            // A half without its partner has no UTF-8 form, so the replacement character stands in
            // for it.
            code = 0xFFFD;
        }
        Utf8::Append(out, code);
    }
    return out;
}

// Calls into Java, so no exception may be pending on entry. Any exception raised here is cleared,
// and a fixed text is returned when nothing can be read.
std::string Describe(JNIEnv* env, jthrowable thrown) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (throwable == nullptr) {
        env->ExceptionClear();
        return "exception Java";
    }
    // The order matters: toString is tried when getMessage returns null, throws or cannot be
    // found. An empty message is not null and is returned as it is.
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

void ThrowIfPending(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) return;
    // Clearing must come before Describe, which makes JNI calls that are not allowed with an
    // exception pending. The local reference in thrown stays valid after the clear.
    env->ExceptionClear();
    std::string message = Describe(env, thrown);
    env->DeleteLocalRef(thrown);
    throw JavaException(message);
}

// Asks the object's class for getName. Each step runs only if the lookups before it succeeded, so
// no method is called after a failed one. The object must not be null.
std::string ClassNameOf(JNIEnv* env, jobject object) {
    jclass type = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName =
        classClass != nullptr ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    auto name =
        getName != nullptr && type != nullptr ? static_cast<jstring>(env->CallObjectMethod(type, getName)) : nullptr;
    if (env->ExceptionCheck() || name == nullptr) {
        env->ExceptionClear();
        return "?";
    }
    return ToUtf8(env, name);
}

// The id is the reference's own bits and nothing is looked up, so it must belong to a reference
// not yet released. An id of 0 becomes a null object.
jobject ToJava(JavaObjectId id) { return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(id)); }

namespace {

// The index counts from 0 but the message counts from 1, so index 0 is reported as argument 1.
[[noreturn]] void Mismatch(const std::string& method, std::size_t index, const std::string& declared,
                           const std::string& given) {
    throw JavaException(method + " : l'argument " + std::to_string(index + 1) + " doit être un " +
                        BinaryName(declared) + ", pas un " + given);
}

}  // namespace

std::vector<jvalue> ToValues(JNIEnv* env, const std::string& method, const JniSignature& parsed,
                             const JavaArguments& arguments, const ClassLookup& classFor) {
    // Checked first because the loop below uses the argument's index in the signature's lists as
    // well.
    if (arguments.size() != parsed.parameters.size()) {
        throw JavaException(method + " : " + std::to_string(parsed.parameters.size()) + " argument(s) attendu(s), " +
                            std::to_string(arguments.size()) + " donné(s)");
    }
    using Kind = JniSignature::Kind;
    std::vector<jvalue> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Kind kind = parsed.parameters[i];
        jvalue& value = values[i];
        bool fits = true;
        // The C++ type of the argument selects the branch, and the declared kind must agree with
        // it. There is no widening: a 32-bit integer does not fill a long parameter, nor a float a
        // double one.
        std::visit(
            [&](const auto& argument) {
                using T = std::decay_t<decltype(argument)>;
                if constexpr (std::is_same_v<T, bool>) {
                    fits = kind == Kind::Boolean;
                    value.z = argument ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    // A 32-bit integer also serves the smaller integer kinds, keeping the low
                    // bits: 300 given to a byte parameter arrives as 44.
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
                    // A string may fill a parameter of another class if String can be assigned to
                    // it, such as java.lang.CharSequence. For java.lang.Object that is certain, so
                    // the lookup is skipped.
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
                        value.l = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                                 static_cast<jsize>(units.size()));
                        ThrowIfPending(env);
                        if (value.l == nullptr) throw JavaException("plus de mémoire pour les textes Java");
                    }
                } else {
                    fits = kind == Kind::String || kind == Kind::Object;
                    value.l = ToJava(argument);
                    // A null reference fits any class and is not looked up. fits is tested first
                    // because a primitive parameter has an empty descriptor, which names no class.
                    // An object given for a String parameter is checked here too.
                    if (fits && value.l != nullptr && parsed.descriptors[i] != "Ljava/lang/Object;" &&
                        !env->IsInstanceOf(value.l, classFor(parsed.descriptors[i]))) {
                        Mismatch(method, i, parsed.descriptors[i], ClassNameOf(env, value.l));
                    }
                }
            },
            arguments[i]);
        // Reached when the kinds disagree. The value may already have been written, but the throw
        // keeps it from reaching a call.
        if (!fits)
            throw JavaException(method + " : l'argument " + std::to_string(i + 1) +
                                " ne correspond pas à la signature");
    }
    return values;
}

}  // namespace Engine::Jni
