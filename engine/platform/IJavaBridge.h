// The bridge to the Android Java runtime: the current activity, static and instance calls, fields,
// object construction and release. Signatures are JNI type signatures ("()Ljava/lang/String;").
// Arguments refer to objects by id (borrowed, not released); results that are objects are owned
// JavaObjects; a java.lang.String result arrives as std::string. A Java exception raised by a call
// is cleared and thrown as JavaException with its message. Any thread may call. Our own Java
// classes answer back through channels (OpenChannel). On the desktop there is no bridge
// (Platform::JavaBridge() is null); the Android build installs one implemented over JNI.
#pragma once

#include "engine/platform/JavaException.h"
#include "engine/platform/JavaMessage.h"
#include "engine/platform/JavaObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

using JavaArgument = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, JavaObjectId>;
using JavaArguments = std::vector<JavaArgument>;
// std::monostate for void methods.
using JavaResult =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaObject>;

class IJavaBridge {
public:
    virtual ~IJavaBridge() = default;

    // The running activity (an owned reference).
    virtual JavaObject CurrentActivity() = 0;
    // Class names are written with dots ("android.os.Build$VERSION").
    virtual JavaResult CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                  const JavaArguments& arguments) = 0;
    virtual JavaResult Call(JavaObjectId target, const std::string& method, const std::string& signature,
                            const JavaArguments& arguments) = 0;
    virtual JavaResult GetStaticField(const std::string& className, const std::string& field,
                                      const std::string& signature) = 0;
    virtual JavaResult GetField(JavaObjectId target, const std::string& field, const std::string& signature) = 0;
    virtual JavaObject NewObject(const std::string& className, const std::string& constructorSignature,
                                 const JavaArguments& arguments) = 0;
    // Called by JavaObject; never throws.
    virtual void Release(JavaObjectId id) noexcept = 0;

    // Messages from Java. Our Java classes are handed the channel number and send with the static
    // fr.tovrelune.android.NativeChannel.send(long channel, String name, long subject, String text,
    // long number).
    // The handler runs on the Java thread that sends (any thread), so it keeps what it touches alive
    // by shared ownership and hands game work to the main thread. Channel numbers are never 0.
    using MessageHandler = std::function<void(const JavaMessage&)>;
    virtual std::int64_t OpenChannel(MessageHandler handler) = 0;
    // No message is delivered on the channel after this returns, except one already being delivered.
    virtual void CloseChannel(std::int64_t channel) noexcept = 0;
};

}  // namespace Engine
