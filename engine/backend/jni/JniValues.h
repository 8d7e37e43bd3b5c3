// Values crossing the JNI boundary: texts both ways, Java exceptions turned into JavaException,
// and a call's arguments checked against its signature. Only the bridge's own files include this.
#pragma once

#include "engine/backend/jni/JniSignature.h"
#include "engine/platform/IJavaBridge.h"

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine::Jni {

// UTF-8 to UTF-16 and back, since JNI's own "modified UTF-8" differs for characters beyond U+FFFF.
// The bytes are read by the game's one decoder, so a malformed text crosses to Java as it shows.
std::u16string ToUtf16(const std::string& text);
std::string ToUtf8(JNIEnv* env, jstring text);

// The message of a Java exception: getMessage(), or the exception's own text when it has none.
std::string Describe(JNIEnv* env, jthrowable thrown);

// Clears a pending Java exception and throws it as a JavaException.
void ThrowIfPending(JNIEnv* env);

// The class name of an object, for error messages; "?" when it cannot be read.
std::string ClassNameOf(JNIEnv* env, jobject object);

jobject ToJava(JavaObjectId id);

// The class a parameter's descriptor names, looked up through the bridge (and kept there).
using ClassLookup = std::function<jclass(const std::string& descriptor)>;

// The arguments as JNI values, each checked against the parameter it fills (an object against
// the declared class, since JNI itself would take any object for any class); strings become
// local references of the caller's frame.
std::vector<jvalue> ToValues(JNIEnv* env, const std::string& method, const JniSignature& parsed,
                             const JavaArguments& arguments, const ClassLookup& classFor);

}  // namespace Engine::Jni
