// The Java bridge over real JNI, against a host JVM running with -Xcheck:jni: every kind of call,
// Java exceptions as JavaException, references released, other threads, messages back from Java.
#include "support/HostJava.h"

#include "engine/backend/jni/HostJavaVm.h"

#include "engine/platform/MainThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace Engine;
using TestSupport::HostJava;
using ::testing::HasSubstr;

namespace {

// Dotted form of the Java class name, used for the class argument of calls. Signatures spell the
// same class standin/Probe with slashes, so a rename has to touch both spellings.
constexpr const char* Probe = "standin.Probe";

// std::get throws std::bad_variant_access when the variant holds another alternative, so an
// expectation made through As also checks which C++ type came back. Taking the result as an rvalue
// lets a JavaObject be moved out of the variant.
template <typename T>
T As(JavaResult&& result) {
    return std::get<T>(std::move(result));
}

// Gives the Java side's view of what is still held, where LiveReferences() gives the bridge's. The
// reference test expects 1 while it keeps a handle and 0 once that handle is released.
std::int32_t Reachable() {
    return As<std::int32_t>(HostJava().CallStatic(Probe, "reachableAfterCollection", "()I", {}));
}

}  // namespace

TEST(JniJavaBridge, StaticCallsOfEveryKindAndStringsRoundTripInUtf8) {
    auto& java = HostJava();
    EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "add", "(II)I", {std::int32_t{40}, std::int32_t{2}})), 42);
    // The value needs more than 32 bits: cut to 32, 1 << 40 becomes 0 and its double would be 0 as
    // well, not 1 << 41.
    EXPECT_EQ(As<std::int64_t>(java.CallStatic(Probe, "twice", "(J)J", {std::int64_t{1} << 40})),
              std::int64_t{1} << 41);
    EXPECT_DOUBLE_EQ(As<double>(java.CallStatic(Probe, "half", "(D)D", {5.0})), 2.5);
    EXPECT_FLOAT_EQ(As<float>(java.CallStatic(Probe, "third", "(F)F", {3.0f})), 1.0f);
    EXPECT_TRUE(As<bool>(java.CallStatic(Probe, "not", "(Z)Z", {false})));
    // A Java short travels as a 32-bit integer both ways. The negative value checks the sign: 16
    // bits widened without it would turn -7 into 65529.
    EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "shortOf", "(S)S", {std::int32_t{-7}})), -7);
    // A Java char is unsigned and also comes back as a 32-bit integer; 0xE9 is 233, beyond the
    // ASCII range.
    EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "charOf", "(C)C", {std::int32_t{0xE9}})), 0xE9);
    // A void method still returns a JavaResult, holding std::monostate rather than a value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(java.CallStatic(Probe, "forgetWatched", "()V", {})));

    // Accents and a character beyond U+FFFF survive both ways; Java counts the emoji as two units.
    const std::string text = "Éclosion de la créature 🥚";
    EXPECT_EQ(As<std::string>(java.CallStatic(Probe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {text})), text);
    // 24 characters before the emoji plus its two UTF-16 units make 26. The same text is 30 bytes
    // in UTF-8 and 25 code points, so neither of those counts could pass for the Java length.
    EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "length", "(Ljava/lang/String;)I", {text})), 26);
    EXPECT_EQ(As<std::string>(java.GetStaticField(Probe, "staticText", "Ljava/lang/String;")), text);

    // Malformed bytes cross as the interface shows them, one U+FFFD per bad byte: an overlong "/"
    // must not become a slash on the Java side, nor an encoded surrogate half a character there.
    const std::string malformed =
        "a\xC0\xAF"
        "b\xED\xA0\x80";
    // Two bad bytes follow the a and three follow the b. The input literal is split before the b
    // because a hex escape takes every hex digit that follows, and \xAFb would be read as one
    // escape.
    const std::string replaced =
        "a\uFFFD\uFFFD"
        "b\uFFFD\uFFFD\uFFFD";
    EXPECT_EQ(As<std::string>(java.CallStatic(Probe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {malformed})),
              replaced);
    // U+FFFD is a single UTF-16 unit, so the length is a, two replacements, b, three replacements:
    // 7.
    EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "length", "(Ljava/lang/String;)I", {malformed})), 7);

    // A null string or object arrives as a null JavaObject.
    EXPECT_TRUE(As<JavaObject>(java.CallStatic(Probe, "nothing", "()Ljava/lang/String;", {})).IsNull());
    EXPECT_TRUE(As<JavaObject>(java.CallStatic(Probe, "nullObject", "()Ljava/lang/Object;", {})).IsNull());
    EXPECT_TRUE(As<JavaObject>(java.GetStaticField(Probe, "staticNull", "Lstandin/Probe;")).IsNull());

    EXPECT_EQ(As<std::int32_t>(java.GetStaticField(Probe, "staticInt", "I")), 7);
    EXPECT_EQ(As<std::int64_t>(java.GetStaticField(Probe, "staticLong", "J")), std::int64_t{1} << 40);
    EXPECT_TRUE(As<bool>(java.GetStaticField(Probe, "staticFlag", "Z")));
    EXPECT_DOUBLE_EQ(As<double>(java.GetStaticField(Probe, "staticDouble", "D")), 2.5);
    // The dollar sign belongs to the binary name of a nested class; with a dot there, the name
    // would mean a class VERSION in a package called android.os.Build.
    EXPECT_EQ(As<std::int32_t>(java.GetStaticField("android.os.Build$VERSION", "SDK_INT", "I")), 33);
}

TEST(JniJavaBridge, ObjectsAreMadeCalledReadAndPassedBack) {
    auto& java = HostJava();
    // The JavaObject holds the reference and Id() only names it for later calls, so the handle has
    // to stay in scope for as long as its id is used.
    JavaObject probe = java.NewObject(Probe, "(Ljava/lang/String;I)V", {std::string("Câlin"), std::int32_t{3}});
    // A fatal assertion, since everything below calls through this object.
    ASSERT_FALSE(probe.IsNull());
    // The expected text joins the constructor's name with both arguments, so a lost or swapped
    // value would show.
    EXPECT_EQ(As<std::string>(java.Call(probe.Id(), "greet", "(Ljava/lang/String;I)Ljava/lang/String;",
                                        {std::string("Élise"), std::int32_t{2}})),
              "Câlin salue Élise x2");
    java.Call(probe.Id(), "bump", "()V", {});
    // Constructed with a count of 3 and bumped once.
    EXPECT_EQ(As<std::int32_t>(java.GetField(probe.Id(), "count", "I")), 4);
    EXPECT_FLOAT_EQ(As<float>(java.GetField(probe.Id(), "ratio", "F")), 0.25f);
    EXPECT_EQ(As<std::string>(java.GetField(probe.Id(), "name", "Ljava/lang/String;")), "Câlin");

    // The child comes back as a handle of its own. Its name is built from the parent's name and
    // the argument, and its count starts at 0, hence "Câlin.b/0" below.
    JavaObject child =
        As<JavaObject>(java.Call(probe.Id(), "child", "(Ljava/lang/String;)Lstandin/Probe;", {std::string("b")}));
    EXPECT_EQ(As<std::string>(java.CallStatic(Probe, "describe", "(Lstandin/Probe;)Ljava/lang/String;", {child.Id()})),
              "Câlin.b/0");
    // The null id reaches Java as a null reference, which describe turns into the text "null".
    EXPECT_EQ(As<std::string>(
                  java.CallStatic(Probe, "describe", "(Lstandin/Probe;)Ljava/lang/String;", {JavaObjectId::Null})),
              "null");
}

// The first three cases throw inside Java; the others are mistakes in the call itself: a name, a
// signature, an argument or the receiver. They share one loop, because callers are to see a single
// exception type for both.
TEST(JniJavaBridge, JavaExceptionsAndMisuseSurfaceAsJavaExceptionWithTheirMessageAndLeaveTheBridgeUsable) {
    auto& java = HostJava();
    const struct {
        const char* what;
        // One function type for static calls, instance calls, constructors and field reads, whose
        // results are dropped here.
        std::function<void()> call;
        // A fragment that what() must contain, not the whole text. Where Java gives no message,
        // the exception's class name is expected in its place.
        const char* message;
    } cases[] = {
        {"thrown with a message",
         [&] { java.CallStatic(Probe, "fail", "(Ljava/lang/String;)V", {std::string("refusé")}); }, "refusé"},
        {"thrown without one", [&] { java.CallStatic(Probe, "failWithoutMessage", "()V", {}); },
         "java.lang.NullPointerException"},
        {"a checked exception", [&] { java.CallStatic(Probe, "checked", "()I", {}); }, "contrôlée"},
        {"no such method", [&] { java.CallStatic(Probe, "missing", "()V", {}); }, "missing"},
        {"no such constructor", [&] { java.NewObject(Probe, "(Z)V", {true}); }, "<init>"},
        {"no such field", [&] { java.GetStaticField(Probe, "absent", "I"); }, "absent"},
        {"no such class", [&] { java.CallStatic("android.nowhere.Gone", "x", "()V", {}); }, "android/nowhere/Gone"},
        {"wrong argument count", [&] { java.CallStatic(Probe, "add", "(II)I", {std::int32_t{1}}); }, "add"},
        {"wrong argument type",
         [&] {
             // The first argument fits and the second does not; arguments are counted from one, so
             // the message must say argument 2.
             java.CallStatic(Probe, "add", "(II)I", {std::int32_t{1}, std::string("2")});
         },
         "argument 2"},
        {"malformed signature", [&] { java.CallStatic(Probe, "add", "(II", {}); }, "signature"},
        {"call on null", [&] { java.Call(JavaObjectId::Null, "bump", "()V", {}); }, "bump"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JavaException& exception) {
            EXPECT_THAT(exception.what(), HasSubstr(c.message)) << c.what;
        }
        // The Java exception was cleared: the next call runs normally (-Xcheck:jni would abort otherwise).
        EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "add", "(II)I", {std::int32_t{1}, std::int32_t{1}})), 2)
            << c.what;
    }
}

// Leaks are looked for from both sides: the number of references the bridge holds, and the objects
// Java can still reach after a collection.
TEST(JniJavaBridge, AThousandCallsLeaveNoReferenceBehind) {
    auto& java = HostJava();
    // Done before anything is made, so that the zero expected from Reachable() concerns only this
    // test's objects.
    java.CallStatic(Probe, "forgetWatched", "()V", {});
    // Later counts are compared with this one, so the test does not depend on how many references
    // are already held.
    const std::int64_t before = java.LiveReferences();
    // Each turn covers an object returned by a static call, one returned by an instance call,
    // strings returned and dropped, and an exception. One reference lost per turn would leave a
    // surplus of 1000.
    for (int i = 0; i < 1000; ++i) {
        JavaObject probe =
            As<JavaObject>(java.CallStatic(Probe, "make", "(Ljava/lang/String;)Lstandin/Probe;", {std::string("p")}));
        JavaObject child =
            As<JavaObject>(java.Call(probe.Id(), "child", "(Ljava/lang/String;)Lstandin/Probe;", {std::string("c")}));
        java.Call(child.Id(), "greet", "(Ljava/lang/String;I)Ljava/lang/String;", {std::string("x"), std::int32_t{i}});
        java.GetField(child.Id(), "name", "Ljava/lang/String;");
        try {
            // The exception is expected and its content does not matter here; what counts is that
            // the error path leaves no reference either.
            java.CallStatic(Probe, "fail", "(Ljava/lang/String;)V", {std::string("non")});
        } catch (const JavaException&) {
        }
    }
    EXPECT_EQ(java.LiveReferences(), before);
    EXPECT_EQ(Reachable(), 0) << "the JVM can collect every object the bridge handed out";

    // The check does see a reference still held.
    JavaObject kept =
        As<JavaObject>(java.CallStatic(Probe, "make", "(Ljava/lang/String;)Lstandin/Probe;", {std::string("k")}));
    // Shows that the zero difference above means something: a single held handle moves the count
    // by one.
    EXPECT_EQ(java.LiveReferences(), before + 1);
    EXPECT_EQ(Reachable(), 1);
    // Gives up the reference while kept is still in scope, so the next line can see the object go.
    kept.Release();
    EXPECT_EQ(Reachable(), 0);
}

TEST(JniJavaBridge, CallsFromOtherThreadsAttachThemAndObjectsMayBeReleasedAnywhere) {
    auto& java = HostJava();
    const std::int64_t before = java.LiveReferences();
    // Goes up for a right sum and down for a wrong field, so 4 × 250 = 1000 is reached only if
    // every check passes. It is atomic because four threads change it.
    std::atomic<int> correct{0};
    // Sized before the threads start: each one assigns its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<JavaObject> handedOver(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and outlives them thanks to the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i) {
                if (As<std::int32_t>(java.CallStatic(Probe, "add", "(II)I", {std::int32_t{t}, std::int32_t{i}})) ==
                    t + i)
                    ++correct;
                JavaObject probe =
                    java.NewObject(Probe, "(Ljava/lang/String;I)V", {std::string("fil"), std::int32_t{i}});
                if (As<std::int32_t>(java.GetField(probe.Id(), "count", "I")) != i) --correct;
            }
            // A JNI local reference is valid only on the thread that made it, so a handle that
            // outlives its thread needs a reference that is not tied to it.
            handedOver[static_cast<std::size_t>(t)] =
                java.NewObject(Probe, "(Ljava/lang/String;I)V", {std::string("gardé"), std::int32_t{t}});
        });
    }
    // Joining comes before the main thread reads handedOver.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(correct.load(), 1000);
    // One handle per thread remains; the 1000 probes made in the loops went out of scope with each
    // turn.
    EXPECT_EQ(java.LiveReferences(), before + 4);
    // Made on threads that are gone (and detached), released on this one.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(As<std::int32_t>(java.GetField(handedOver[static_cast<std::size_t>(t)].Id(), "count", "I")), t);
    // Destroys the four handles, and so drops their references, on a thread that did not create
    // them.
    handedOver.clear();
    EXPECT_EQ(java.LiveReferences(), before);
}

TEST(JniJavaBridge, ChannelsDeliverMessagesFromJavaThreadsUntilClosed) {
    auto& java = HostJava();
    // Guards received and senders, which several Java threads fill at the same time through the
    // callback.
    std::mutex mutex;
    std::vector<JavaMessage> received;
    std::set<std::thread::id> senders;
    // The callback runs on the sending thread and captures locals by reference, so those locals
    // must live for as long as the channel can deliver.
    const std::int64_t channel = java.OpenChannel([&](const JavaMessage& message) {
        std::lock_guard lock(mutex);
        received.push_back(message);
        senders.insert(std::this_thread::get_id());
    });
    EXPECT_NE(channel, 0);
    // 3 threads sending 40 messages each give the 120 expected below. The results are read without
    // the lock, which relies on this call returning only once its threads have finished sending.
    java.CallStatic(Probe, "sendFromThreads", "(JII)V", {channel, std::int32_t{3}, std::int32_t{40}});
    ASSERT_EQ(received.size(), 120u);
    EXPECT_EQ(senders.size(), 3u);
    EXPECT_EQ(senders.count(std::this_thread::get_id()), 0u) << "delivered on the Java threads, not this one";
    // Starts at -1 so that the first number expected is 0. Only one sender is followed, since
    // messages from different threads may interleave in any order.
    int lastOfThreadTwo = -1;
    for (const JavaMessage& message : received) {
        EXPECT_EQ(message.name, "tick");
        EXPECT_EQ(message.text, "fil " + std::to_string(message.subject) + " é");
        if (message.subject == 2) {
            EXPECT_EQ(message.number, lastOfThreadTwo + 1) << "in order within one thread";
            lastOfThreadTwo = static_cast<int>(message.number);
        }
    }

    java.CloseChannel(channel);
    // Five more messages to the closed number; had they been delivered, the size would be 125.
    java.CallStatic(Probe, "sendFromThreads", "(JII)V", {channel, std::int32_t{1}, std::int32_t{5}});
    EXPECT_EQ(received.size(), 120u) << "nothing after the close";
}

TEST(JniJavaBridge, TheCurrentActivityIsHandedOutOwnedAndClassesResolveThroughItsLoader) {
    auto& java = HostJava();
    // Expects no current activity at the start, so a test that sets one has to put Null back
    // before it ends, as this one does.
    EXPECT_THROW(java.CurrentActivity(), JavaException);
    {
        // The handle dies with this block, so the activity must stay usable afterwards without the
        // caller's reference.
        JavaObject made = java.NewObject("android.app.Activity", "()V", {});
        java.SetCurrentActivity(made.Id());
    }
    // Taken after the activity is set, so that whatever is kept for it is part of the baseline.
    const std::int64_t before = java.LiveReferences();
    {
        // The caller gets a reference of its own, hence one more while this handle lives and none
        // left after the block.
        JavaObject activity = java.CurrentActivity();
        EXPECT_EQ(java.LiveReferences(), before + 1);
        EXPECT_EQ(As<std::string>(java.Call(activity.Id(), "getPackageName", "()Ljava/lang/String;", {})),
                  "fr.tovrelune.game");
        // On a thread attached from native code, JNI's FindClass has no Java caller to take a
        // class loader from, and on Android it then misses the application's classes. A fresh
        // thread therefore exercises the lookup with an activity set.
        std::thread([&] {
            EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "add", "(II)I", {std::int32_t{2}, std::int32_t{3}})), 5);
        }).join();
    }
    EXPECT_EQ(java.LiveReferences(), before);
    java.SetCurrentActivity(JavaObjectId::Null);
    EXPECT_THROW(java.CurrentActivity(), JavaException);
}

// JNI takes any object for any class: a wrong one aborts the VM under checks and is type
// confusion without them. The bridge checks each object argument against the declared class.
TEST(JniJavaBridge, AnArgumentOfAnotherClassThanDeclaredIsRefusedBeforeJavaSeesIt) {
    auto& java = HostJava();
    JavaObject probe = java.NewObject(Probe, "(Ljava/lang/String;I)V", {std::string("Câlin"), std::int32_t{3}});
    // Declared as Object but a String at run time: the refusals below depend on the actual class,
    // not on the signature the object came from.
    JavaObject text = As<JavaObject>(java.CallStatic(Probe, "textAsObject", "()Ljava/lang/Object;", {}));
    JavaObject activity = java.NewObject("android.app.Activity", "()V", {});
    JavaObject probes = As<JavaObject>(java.CallStatic(Probe, "pair", "()[Lstandin/Probe;", {}));
    const char* const describe = "(Lstandin/Probe;)Ljava/lang/String;";
    // Kept in a lambda so that the same refusals and acceptances run twice, without and then with
    // a current activity.
    const auto run = [&] {
        const struct {
            const char* what;
            std::function<void()> call;
            // The fragments name the declared class first and the actual one second, with the
            // argument's position where it matters.
            const char* message;
        } refused[] = {
            {"a string object for a probe", [&] { java.CallStatic(Probe, "describe", describe, {text.Id()}); },
             "l'argument 1 doit être un standin.Probe, pas un java.lang.String"},
            {"an activity for a probe", [&] { java.CallStatic(Probe, "describe", describe, {activity.Id()}); },
             "doit être un standin.Probe, pas un android.app.Activity"},
            {"a C++ text for a probe", [&] { java.CallStatic(Probe, "describe", describe, {std::string("Câlin")}); },
             "doit être un standin.Probe, pas un java.lang.String"},
            {"a probe for a string", [&] { java.CallStatic(Probe, "length", "(Ljava/lang/String;)I", {probe.Id()}); },
             "doit être un java.lang.String, pas un standin.Probe"},
            {"a probe for an array of probes",
             [&] { java.CallStatic(Probe, "count", "([Lstandin/Probe;)I", {probe.Id()}); },
             "doit être un [Lstandin.Probe;, pas un standin.Probe"},
            {"the second argument of a constructor",
             [&] {
                 // The text fits the first parameter, so the refusal has to come from the second
                 // one.
                 java.NewObject("android.content.Intent", "(Ljava/lang/String;Landroid/net/Uri;)V",
                                {std::string("x"), probe.Id()});
             },
             "l'argument 2 doit être un android.net.Uri, pas un standin.Probe"},
            {"an instance call",
             [&] {
                 // The receiver is not counted: the activity is the first value after it, so it is
                 // argument 1.
                 java.Call(probe.Id(), "greet", "(Ljava/lang/String;I)Ljava/lang/String;",
                           {activity.Id(), std::int32_t{1}});
             },
             "greet : l'argument 1 doit être un java.lang.String"},
        };
        for (const auto& c : refused) {
            try {
                c.call();
                ADD_FAILURE() << c.what << ": accepted";
            } catch (const JavaException& exception) {
                EXPECT_THAT(exception.what(), HasSubstr(c.message)) << c.what;
            }
        }
        // What the declared class does take: itself, a subclass, anything for Object, null, a text
        // for an interface String implements, and an array of the declared element.
        EXPECT_EQ(As<std::string>(java.CallStatic(Probe, "describe", describe, {probe.Id()})), "Câlin/3");
        EXPECT_EQ(As<std::string>(java.CallStatic(Probe, "describe", describe, {JavaObjectId::Null})), "null");
        EXPECT_EQ(As<std::string>(java.CallStatic(Probe, "packageOf", "(Landroid/content/Context;)Ljava/lang/String;",
                                                  {activity.Id()})),
                  "fr.tovrelune.game");
        EXPECT_EQ(
            As<std::string>(java.CallStatic(Probe, "kindOf", "(Ljava/lang/Object;)Ljava/lang/String;", {text.Id()})),
            "String");
        EXPECT_EQ(As<std::string>(
                      java.CallStatic(Probe, "kindOf", "(Ljava/lang/Object;)Ljava/lang/String;", {std::string("é")})),
                  "String");
        EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "size", "(Ljava/lang/CharSequence;)I", {std::string("abc")})),
                  3);
        EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "count", "([Lstandin/Probe;)I", {probes.Id()})), 2);
    };
    run();  // classes found by the VM's own lookup
    java.SetCurrentActivity(activity.Id());
    run();  // and through the activity's class loader, as on a phone
    // Back to no current activity, the state the activity test above starts from.
    java.SetCurrentActivity(JavaObjectId::Null);
}

TEST(JniJavaBridge, AJavaExceptionLeftPendingByOtherNativeCodeIsClearedAndTheCallRefused) {
    auto& java = HostJava();
    // Sets the exception outside the bridge, on this same thread; a pending exception belongs to
    // the thread it was raised on.
    Jni::HostJavaVm::LeaveExceptionPending("laissée par un appel maladroit");
    try {
        // Name, signature and arguments are all valid, so only the pending exception can make this
        // call fail.
        java.CallStatic(Probe, "add", "(II)I", {std::int32_t{1}, std::int32_t{1}});
        ADD_FAILURE() << "the call went ahead with an exception pending";
    } catch (const JavaException& exception) {
        // The message has to carry both the bridge's own notice and the text of the exception it
        // found.
        EXPECT_THAT(exception.what(), HasSubstr("restée en attente"));
        EXPECT_THAT(exception.what(), HasSubstr("laissée par un appel maladroit"));
    }
    // The same call now succeeds: the refusal used up the pending exception.
    EXPECT_EQ(As<std::int32_t>(java.CallStatic(Probe, "add", "(II)I", {std::int32_t{1}, std::int32_t{1}})), 2);
    // No JNI call was made with the exception pending: the warning check of this test stays quiet.
}

// The host VM only warns where ART aborts: what it prints is captured, and a test during which it
// warned fails (tests/support/JniWarningCheck.cpp).
TEST(JniWarnings, TheCaptureSeesAWarningTheVmPrints) {
    // Called for its effect, the result being dropped: the VM has to be running before a warning
    // can be provoked in it.
    HostJava();
    Jni::HostJavaVm::ProvokeJniWarning();
    const std::string printed = Jni::HostJavaVm::TakeOutput();  // taken, so this test itself passes
    EXPECT_THAT(printed, HasSubstr(Jni::HostJavaVm::JniWarning));
    EXPECT_THAT(printed, HasSubstr("exception pending"));
}

// Run by its own CTest entry, which passes when this test fails on the warning it leaves.
TEST(JniWarnings, DISABLED_AWarningLeftInTheOutputFailsItsTest) {
    // GoogleTest skips names that begin with DISABLED_ unless asked to run disabled tests, so an
    // ordinary run does not fail here.
    HostJava();
    // The output is not taken, unlike in the test above, so the warning is still there when the
    // test ends.
    Jni::HostJavaVm::ProvokeJniWarning();
}
