// Folders and paths, logging capture, number format, random numbers, the main-thread dispatcher
// and the Java bridge's platform query.
#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <stdexcept>
#include <thread>

using namespace Engine;
using ::testing::ElementsAre;

// A trailing slash on the folder and a leading slash on the name both collapse into one separator,
// so an absolute name such as /etc/passwd lands under /data instead of replacing it. An empty name
// adds no separator, and an empty folder gives back the bare name rather than a path from the
// root.
TEST(Paths, JoinPutsOneSeparatorAndStaysInsideTheFolder) {
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/data", "creature.sav", "/data/creature.sav"},
        {"/data/", "creature.sav", "/data/creature.sav"},
        {"/data", "/etc/passwd", "/data/etc/passwd"},
        {"/data", "", "/data"},
        {"", "x", "x"},
        {"/", "x", "/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paths::Join(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

// Both slash styles split the path, so a name written with backslashes is cut down too. When what
// remains is "..", "." or nothing, the result is empty, and a caller has to treat that as no file
// name.
TEST(Paths, LastComponentNeverLeadsOutOfAFolder) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Tovrelune-beta.apk", "Tovrelune-beta.apk"},
        {"builds/2/Tovrelune.apk", "Tovrelune.apk"},
        {"/sdcard/evil.apk", "evil.apk"},
        {"..\\..\\evil.apk", "evil.apk"},
        {"../..", ""},
        {"folder/", ""},
        {".", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Paths::LastComponent(c.path), c.expected) << c.path;
}

TEST(Paths, TestFoldersAreFreshCreatableAndRemovedAfterwards) {
    std::string folder;
    {
        Headless::TestEnvironment device;
        // Copied out here because the check after the block needs the path once the device is
        // gone.
        folder = device.Folder();
        const std::string data = Paths::PersistentDataPath();
        EXPECT_EQ(data, device.DataFolder());
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_TRUE(std::filesystem::is_directory(Paths::TemporaryCachePath()));
        // The temporary stream closes at the end of this statement, which leaves a real file
        // behind, so the folder's removal has to cope with contents.
        std::ofstream(Paths::Join(data, "creature.sav")) << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_NE(Paths::PersistentDataPath().find("tovrelune-"), std::string::npos) << "back to the process folder";
}

// Captures stack instead of replacing each other: the inner one holds just the line logged during
// its life, while the outer one goes on collecting and ends with all three in order.
TEST(Log, CaptureSeesLevelsAndTagsAndNestedCapturesBothSee) {
    LogCapture outer(false);
    Log::Info("[Save] Sauvegarde ecrite.");
    {
        LogCapture inner(false);
        Log::Warning("[ServerTime] En-tete Date absent ou illisible.");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Log::Error("[Ads] Echec.");
    EXPECT_THAT(outer.Texts(), ElementsAre("[Save] Sauvegarde ecrite.",
                                           "[ServerTime] En-tete Date absent ou illisible.", "[Ads] Echec."));
    // Level and text must match on the same line. The outer capture does hold an Info line, but
    // its tag is [Save], so asking for Info with [ServerTime] finds nothing.
    EXPECT_TRUE(outer.Contains(LogLevel::Warning, "[ServerTime]"));
    EXPECT_FALSE(outer.Contains(LogLevel::Info, "[ServerTime]"));
    EXPECT_EQ(outer.Count(LogLevel::Error), 1u);
    EXPECT_EQ(outer.CountContaining("["), 3u);
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

// The same rows run twice, first with the point and then with the comma, to show that the
// separator changes nothing about the rounding. The value -7.25 is exact in binary, so it is a
// true tie and goes to -7.2, whereas 7.04 is simply nearer to 7.0.
TEST(Format, FixedUsesTheDeviceSeparatorAndRoundsTiesToEven) {
    Headless::TestEnvironment device;
    const struct {
        double value;
        int decimals;
        const char* point;
        const char* comma;
    } cases[] = {
        {7.04, 1, "7.0", "7,0"},  {-7.25, 1, "-7.2", "-7,2"},  // an exact tie goes to the even digit
        {5.5, 1, "5.5", "5,5"},   {20.0, 1, "20.0", "20,0"},
        {-0.04, 1, "0.0", "0,0"},  // no "-0,0"
        {2.5, 0, "2", "2"},       {1234.5678, 2, "1234.57", "1234,57"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.point) << c.value;
    // Has to come after the point pass, since nothing in this test switches the device back.
    device.UseFrenchNumbers();
    for (const auto& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.comma) << c.value;
    // Whole numbers follow the same tie rule: 2.5 falls to 2 and 3.5 rises to 4, both even.
    EXPECT_EQ(Format::Integer(2.5), "2");
    EXPECT_EQ(Format::Integer(3.5), "4");
    EXPECT_EQ(Format::Fixed(std::nan(""), 1), "NaN");
}

// A device that gives no number format of its own (a "C" locale showed "0.0 h") gets the French
// comma; a locale with its own format keeps it.
TEST(Format, ALocaleWithoutNumberFormatGivesTheFrenchComma) {
    // The classic locale's own decimal character is a point, yet a comma is expected, so the
    // answer cannot come from that character alone.
    EXPECT_EQ(Format::SeparatorOf(std::locale::classic()), ",");
    struct PointPunct : std::numpunct<char> {
        char do_decimal_point() const override { return '.'; }
    };
    // This locale also says '.', but through a facet of its own, and here the point is kept. The
    // locale owns the facet and deletes it, so the bare new does not leak.
    EXPECT_EQ(Format::SeparatorOf(std::locale(std::locale::classic(), new PointPunct)), ".");
    // Constructing a named locale throws when the system lacks it, so each name is tried
    // separately and one that is absent does not fail the test.
    for (const char* name : {"C.UTF-8", "C.utf8", "POSIX"}) {
        try {
            EXPECT_EQ(Format::SeparatorOf(std::locale(name)), ",") << name;
        } catch (const std::runtime_error&) {
            // not installed here
        }
    }
}

namespace {

// Predictable draws: Index gives the last valid index and Range the point a quarter of the way up.
// Degenerate input stays defined, with 0 for a count of zero or less and min when max is not above
// it.
class ScriptedRandom final : public Base::IRandomSource {
public:
    int Index(int count) override { return count > 0 ? count - 1 : 0; }
    float Range(float min, float max) override { return max > min ? min + (max - min) * 0.25f : min; }
};

}  // namespace

TEST(Random, DrawsFromTheGameSharedSource) {
    ScriptedRandom scripted;
    Random::SetSource(&scripted);
    // A quarter of the way from 0 to 360 is 90, and Value gives the 0.25 that a range of 0 to 1
    // would. Index(6) gives 5, the last of six.
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 360.0f), 90.0f);
    EXPECT_FLOAT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Index(6), 5);
    // Code that draws through Base rather than Engine sees the same object, so one SetSource call
    // scripts both.
    EXPECT_EQ(&Base::SharedRandom(), &scripted);
    // The source is held by pointer, so it is taken out before the local object dies. What follows
    // comes from the default source, where only the bounds can be checked.
    Random::SetSource(nullptr);
    const float value = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(value, -1.0f);
    EXPECT_LE(value, 1.0f);
}

TEST(MainThread, CallbacksPostedFromOtherThreadsRunInOrderOnTheMainThreadAtTheNextFrame) {
    Application app;
    // Both vectors are touched only by the callbacks and by this thread, and the callbacks run
    // inside Step, so no lock is needed.
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread sdk([&] {
        EXPECT_FALSE(MainThread::IsMainThread());
        // The index is captured by value because the loop and its thread are finished before any
        // callback runs.
        for (int i = 0; i < 3; ++i)
            MainThread::Post([&, i] {
                order.push_back(i);
                onMain.push_back(MainThread::IsMainThread());
                if (i == 1) MainThread::Post([&] { order.push_back(99); });
            });
    });
    sdk.join();
    // Posting only queues: even with the thread joined, nothing has run before the first Step.
    EXPECT_TRUE(order.empty());
    app.Step(0.1);
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
    EXPECT_THAT(onMain, ElementsAre(true, true, true));
    // Callback 1 posted the 99 while the queue was being run, and it waited for this second Step.
    // A callback that reposts itself therefore runs once per frame instead of holding a frame
    // forever.
    app.Step(0.1);
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 99)) << "posted while running: the next frame";
}

namespace {

// A stand-in bridge that counts what it hands out and what comes back.
class CountingBridge final : public IJavaBridge {
public:
    // Objects handed out and not yet released, by id. Make adds an entry and Release erases it, so
    // the size is the number still owned by someone.
    std::map<JavaObjectId, std::string> live;
    // Starts at 1, so id 0 is never given to an object.
    std::uint64_t next = 1;

    JavaObject CurrentActivity() override { return Make("activity"); }
    JavaResult CallStatic(const std::string&, const std::string& method, const std::string&,
                          const JavaArguments&) override {
        if (method == "fail") throw JavaException("java.lang.SecurityException: refuse");
        return Make(method);
    }
    JavaResult Call(JavaObjectId, const std::string& method, const std::string&, const JavaArguments&) override {
        // Plain strings and integers travel by value and leave no entry in the live map; only
        // results built by Make have to be released.
        if (method == "getPackageName") return std::string("com.example.pet");
        return Make(method);
    }
    JavaResult GetStaticField(const std::string&, const std::string&, const std::string&) override {
        return std::int32_t{33};
    }
    JavaResult GetField(JavaObjectId, const std::string&, const std::string&) override { return std::int32_t{12}; }
    JavaObject NewObject(const std::string& className, const std::string&, const JavaArguments&) override {
        return Make(className);
    }
    // Erasing an id that is not in the map does nothing, so a second release of the same object
    // would pass unnoticed by the count.
    void Release(JavaObjectId id) noexcept override { live.erase(id); }
    std::int64_t OpenChannel(MessageHandler) override { return 1; }
    void CloseChannel(std::int64_t) noexcept override {}

private:
    // The entry is recorded before the owning JavaObject is built. That object keeps hold of this
    // bridge to release itself, so the bridge must outlive everything it hands out.
    JavaObject Make(const std::string& what) {
        const auto id = static_cast<JavaObjectId>(next++);
        live[id] = what;
        return JavaObject(*this, id);
    }
};

}  // namespace

TEST(Platform, DesktopIsNotAndroidAndOwnedJavaObjectsReleaseThemselves) {
    EXPECT_FALSE(Platform::IsAndroid());
    EXPECT_EQ(Platform::JavaBridge(), nullptr);

    // Declared outside the inner block so that it outlives the objects obtained there and can
    // still be inspected once they are gone.
    CountingBridge bridge;
    Platform::InstallJavaBridge(&bridge);
    EXPECT_TRUE(Platform::IsAndroid());
    {
        JavaObject activity = Platform::JavaBridge()->CurrentActivity();
        // Kept in a variable although it is never read: as a temporary it would release itself at
        // once, and the count of three below would be two.
        JavaResult manager =
            bridge.Call(activity.Id(), "getPackageManager", "()Landroid/content/pm/PackageManager;", {});
        EXPECT_EQ(std::get<std::string>(bridge.Call(activity.Id(), "getPackageName", "()Ljava/lang/String;", {})),
                  "com.example.pet");
        EXPECT_EQ(std::get<std::int32_t>(bridge.GetStaticField("android.os.Build$VERSION", "SDK_INT", "I")), 33);
        JavaObject file = bridge.NewObject("java.io.File", "(Ljava/lang/String;)V", {std::string("/cache/x.apk")});
        // The activity, the manager and the file. The package name and the SDK number are plain
        // values and do not count.
        EXPECT_EQ(bridge.live.size(), 3u);
        // The bridge throws before reaching Make, so a failed call adds nothing to the live
        // objects.
        EXPECT_THROW(bridge.CallStatic("android.net.Uri", "fail", "()V", {}), JavaException);
        // An early release takes effect at once, leaving two, and the destructor at the end of the
        // block must then cope with an object already let go.
        file.Release();
        EXPECT_EQ(bridge.live.size(), 2u);
    }
    EXPECT_TRUE(bridge.live.empty()) << "every object obtained was released";
    // The installed bridge is global and points at a local, so it is taken out before this
    // function returns.
    Platform::InstallJavaBridge(nullptr);
    EXPECT_FALSE(Platform::IsAndroid());
}
