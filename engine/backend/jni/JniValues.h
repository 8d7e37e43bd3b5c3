// Values crossing the JNI boundary: texts both ways, Java exceptions turned into JavaException,
// and a call's arguments checked against its signature. Only the bridge's own files include this.
#pragma once

#include "engine/backend/jni/JniSignature.h"
#include "engine/platform/IJavaBridge.h"

#include <functional>
#include <string>
#include <vector>

// From <jni.h>, which only the bridge's own .cpp files include: the types these functions take,
// spelled as jni.h declares them for C++. The environment's structure is JNIEnv_ in the desktop
// JDK and _JNIEnv in the Android NDK, as with the VM's.
class _jobject;
class _jclass;
class _jstring;
class _jthrowable;
union jvalue;
#if defined(__ANDROID__)
struct _JNIEnv;
#else
struct JNIEnv_;
#endif

namespace Engine::Jni {

#if defined(__ANDROID__)
using JniEnv = _JNIEnv;
#else
using JniEnv = JNIEnv_;
#endif

// UTF-8 to UTF-16 and back, since JNI's own "modified UTF-8" differs for characters beyond U+FFFF.
// The bytes are read by the game's one decoder, so a malformed text crosses to Java as it shows.
std::u16string ToUtf16(const std::string& text);
std::string ToUtf8(JniEnv* env, _jstring* text);

// The message of a Java exception: getMessage(), or the exception's own text when it has none.
std::string Describe(JniEnv* env, _jthrowable* thrown);

// Clears a pending Java exception and throws it as a JavaException.
void ThrowIfPending(JniEnv* env);

// The class name of an object, for error messages; "?" when it cannot be read.
std::string ClassNameOf(JniEnv* env, _jobject* object);

_jobject* ToJava(JavaObjectId id);

// The class a parameter's descriptor names, looked up through the bridge (and kept there).
using ClassLookup = std::function<_jclass*(const std::string& descriptor)>;

// The arguments as JNI values, each checked against the parameter it fills (an object against
// the declared class, since JNI itself would take any object for any class); strings become
// local references of the caller's frame.
std::vector<jvalue> ToValues(JniEnv* env, const std::string& method, const JniSignature& parsed,
                             const JavaArguments& arguments, const ClassLookup& classFor);

}  // namespace Engine::Jni
