// A JNI type signature read into what the bridge checks arguments and results against:
// "(Landroid/content/Context;I)Ljava/lang/String;" for a method, "I" for a field.
#pragma once

#include <string>
#include <vector>

namespace Engine::Jni {

struct JniSignature {
    enum class Kind { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, String, Object };

    std::vector<Kind> parameters;
    // Per parameter: the type's descriptor ("Landroid/content/Context;", "[I"), empty for primitives.
    std::vector<std::string> descriptors;
    Kind result = Kind::Void;

    // Both throw JavaException for a signature that is not well formed.
    static JniSignature OfMethod(const std::string& signature);
    static Kind OfField(const std::string& signature);
};

// Throws JavaException naming the signature.
[[noreturn]] void BadSignature(const std::string& signature);

// A class's descriptor as Class.forName names it: "android.content.Context", "[Landroid.net.Uri;".
std::string BinaryName(const std::string& descriptor);

}  // namespace Engine::Jni
