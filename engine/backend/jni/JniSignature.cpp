// Reading JNI type signatures, checked before any call so a typo is an error and not a crash.
#include "engine/backend/jni/JniSignature.h"

#include "engine/platform/IJavaBridge.h"

#include <algorithm>

namespace Engine::Jni {

// Drops the leading L and trailing ; of a class descriptor, so "Landroid/net/Uri;" becomes
// "android.net.Uri". An array keeps both, since Class.forName wants "[Landroid.net.Uri;". The
// descriptor must not be empty, as it is for a primitive parameter.
std::string BinaryName(const std::string& descriptor) {
    std::string name = descriptor.front() == 'L' ? descriptor.substr(1, descriptor.size() - 2) : descriptor;
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

[[noreturn]] void BadSignature(const std::string& signature) {
    throw JavaException("signature JNI invalide : " + signature);
}

namespace {

// Reads one type starting at the given position and leaves the position just past it, which lets
// OfMethod and the array case chain calls.
JniSignature::Kind ReadType(const std::string& signature, std::size_t& at) {
    using Kind = JniSignature::Kind;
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
            // An unclosed name is refused, and so is "L;", where the end sits right where the name
            // should start.
            if (end == std::string::npos || end == at) BadSignature(signature);
            const bool isString = signature.compare(at, end - at, "java/lang/String") == 0;
            at = end + 1;
            return isString ? Kind::String : Kind::Object;
        }
        case '[': {
            // The recursion consumes the whole element type, so "[[I" advances by three characters
            // and still counts as one object.
            const Kind element = ReadType(signature, at);
            if (element == Kind::Void) BadSignature(signature);
            return Kind::Object;
        }
        default: BadSignature(signature);
    }
}

}  // namespace

// "(I[J)V" gives the parameters Int and Object, the descriptors "" and "[J", and the result Void.
// Both lists grow together, so one index serves both.
JniSignature JniSignature::OfMethod(const std::string& signature) {
    JniSignature parsed;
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
    // The loop also ends when the text runs out before the closing parenthesis.
    if (at >= signature.size()) BadSignature(signature);
    ++at;
    parsed.result = ReadType(signature, at);
    // Anything after the result type, as in "()VI", makes the signature invalid.
    if (at != signature.size()) BadSignature(signature);
    return parsed;
}

JniSignature::Kind JniSignature::OfField(const std::string& signature) {
    std::size_t at = 0;
    const Kind kind = ReadType(signature, at);
    if (kind == Kind::Void || at != signature.size()) BadSignature(signature);
    return kind;
}

}  // namespace Engine::Jni
