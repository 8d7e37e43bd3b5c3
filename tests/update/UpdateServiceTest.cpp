// The update service on the stand-in Android device, against a loopback web folder: the check,
// the download into the cache folder, the package check and the hand-over to the installer.
#include "support/AndroidDevice.h"
#include "LoopbackServer.h"

#include "tools/loopback/ClosedPort.h"

#include "gameplay/update/UpdateService.h"

#include "engine/core/Application.h"
#include "engine/platform/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Tovrelune::Gameplay::UpdateService;
using Step = UpdateService::Step;
using ::testing::HasSubstr;

namespace {

// Shown for a broken transfer and for a package that fails its check alike. A refusal by the
// installer carries its own text instead.
constexpr const char* DownloadFailed = "Le téléchargement n’a pas abouti.";

// Each test gets a bare application with a single update service in it and a server whose answers
// the fields below control. SetUp builds a first service on the default manifest, which offers
// build 12 to a device on build 11; tests needing other conditions change the fields before the
// first frame, or call Build again.
struct UpdateFlow : ::testing::Test {
    TestSupport::AndroidDevice android;
    Engine::Application app;
    UpdateService* service = nullptr;
    // The steps seen at each change, with repeats in a row folded into one, so the many changes of
    // a download leave a single entry.
    std::vector<Step> steps;
    int changes = 0;
    Engine::Subscription onChanged;

    // Handlers run on the server's threads, so they take this lock around the manifest text and
    // the list of requested paths. SetManifest takes it too.
    std::mutex mutex;
    std::string manifest = R"({"build": 12, "version": "1.4"})";
    int manifestStatus = 200;
    std::vector<std::string> requested;
    // 300 KiB, or 307200 bytes, the size some manifests below announce exactly and one
    // understates.
    std::size_t packageBytes = 300 * 1024;
    // After 64 KiB the server waits up to 5 seconds and then drops the connection. Once release is
    // set it drops it at once.
    std::atomic<bool> stallPackage{false};
    std::atomic<bool> holdPackage{false};  // stops sending after 64 KiB until the test ends
    std::atomic<bool> hangManifest{false};
    std::atomic<bool> release{false};
    // Last, so it stops (and its handlers end) before the state they read is destroyed.
    EngineTests::LoopbackServer web;

    void SetUp() override {
        web.server.Get("/pub/version.json", [this](const httplib::Request&, httplib::Response& response) {
            // At most 3000 × 10 ms, or 30 seconds, which is well beyond the timeout of the test
            // that uses it. The wait comes before the lock, so SetManifest is not blocked
            // meanwhile.
            for (int i = 0; i < 3000 && hangManifest && !release; ++i) std::this_thread::sleep_for(10ms);
            std::lock_guard lock(mutex);
            response.status = manifestStatus;
            response.set_content(manifest, "application/json");
        });
        // Any other path under the folder is a package.
        web.server.Get(R"(/pub/(.+\.apk))", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock is held only to note the path, not during the transfer that follows.
                // Tests use the list to prove which address was asked, or that none was.
                std::lock_guard lock(mutex);
                requested.push_back(request.path);
            }
            response.set_content_provider(packageBytes, "application/vnd.android.package-archive",
                                          [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              static const std::string block(32 * 1024, 'p');
                                              // The first two blocks of 32 KiB go through, then
                                              // this branch holds the line without sending.
                                              // Returning false ends the transfer short of the
                                              // announced length.
                                              if (holdPackage && offset >= 64 * 1024) {
                                                  for (int i = 0; i < 3000 && !release; ++i)
                                                      std::this_thread::sleep_for(10ms);
                                                  return false;
                                              }
                                              if (stallPackage && offset >= 64 * 1024) {
                                                  for (int i = 0; i < 500 && !release; ++i)
                                                      std::this_thread::sleep_for(10ms);
                                                  return false;
                                              }
                                              std::this_thread::sleep_for(2ms);  // a few frames per package
                                              // The 300 KiB take ten sends, nine full blocks and a
                                              // last one of 12 KiB. With the pause before each,
                                              // the transfer lasts at least 20 ms, which gives the
                                              // frames time to see it grow.
                                              return sink.write(block.data(), std::min(length, block.size()));
                                          });
        });
        web.Run();
        Build(web.Url("/pub/"));
    }

    // Handlers may be waiting for up to half a minute; setting the flag before the members are
    // destroyed lets the server stop without sitting that out.
    void TearDown() override { release = true; }

    // Adds a new service without removing the previous one; tests that want just one running
    // destroy the old object themselves. The service starts its check when frames are stepped, so
    // its fields can still be changed between this call and the next Step.
    void Build(const std::string& baseUrl, bool enabled = true) {
        Engine::GameObject& object = app.GetScene().CreateGameObject("Update");
        service = &object.AddComponent<UpdateService>();
        service->baseUrl = baseUrl;
        service->enabledOnDevice = enabled;
        service->java = Engine::Platform::JavaBridge();  // as the scene assembly hands it
        onChanged = service->Changed.Subscribe([this] {
            ++changes;
            // A change that leaves the step as it was, such as download progress, is not recorded
            // again.
            if (steps.empty() || steps.back() != service->Current()) steps.push_back(service->Current());
        });
    }

    // Steps frames (sleeping a little: the network is real) until `done` or the wall-time limit.
    template <typename Predicate>
    bool StepUntil(Predicate done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            app.Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // True as soon as the check is over, whatever it found: the service may then be on Available
    // as well as on Settled.
    bool Settles() {
        return StepUntil([&] { return !service->IsChecking(); });
    }
    void SetManifest(std::string text) {
        std::lock_guard lock(mutex);
        manifest = std::move(text);
    }
    std::string Cached(const std::string& name) const {
        return Engine::Paths::Join(android.device.CacheFolder(), name);
    }
    void RegisterOwnArchive(const std::string& name, const std::string& signers = "cafe01") {
        android.AddArchive(Cached(name), "fr.tovrelune.game", signers);
    }
};

}  // namespace

TEST_F(UpdateFlow, OnlyAStrictlyNewerPublishedBuildIsOffered) {
    const struct {
        // The installed build is 11, so 12 is the lowest number that is offered. A missing or
        // negative build, a page that is not JSON and an error status all end quietly on Settled,
        // even when the error's body names build 12.
        const char* manifest;
        int status;
        Step expected;
    } cases[] = {
        {R"({"build": 12, "version": "1.4"})", 200, Step::Available},
        {R"({"build": 11, "version": "1.3"})", 200, Step::Settled},  // equal to the installed build
        {R"({"build": 10})", 200, Step::Settled},
        {R"({"version": "1.4"})", 200, Step::Settled},  // no build: 0
        {R"({"build": -5})", 200, Step::Settled},
        {"<html>maintenance</html>", 200, Step::Settled},
        {R"({"build": 12})", 404, Step::Settled},
        {R"({"build": 12})", 500, Step::Settled},
    };
    for (const auto& c : cases) {
        SetManifest(c.manifest);
        manifestStatus = c.status;
        steps.clear();
        Build(web.Url("/pub/"));
        ASSERT_TRUE(Settles()) << c.manifest;
        EXPECT_EQ(service->Current(), c.expected) << c.manifest << " " << c.status;
        EXPECT_EQ(service->InstalledBuild(), 11);
        // Exactly one entry: the service reports nothing while it checks, then goes straight to
        // its result.
        EXPECT_THAT(steps, ::testing::ElementsAre(c.expected)) << "one change, once the check is over";
        EXPECT_EQ(service->NeedsAttention(), c.expected == Step::Available);
        // Removes the service so it does not keep running beside the one built for the next case.
        service->GetGameObject().Destroy();
    }
}

TEST_F(UpdateFlow, AnUnreadableInstalledBuildNeverCountsAsOlder) {
    android.SetInstalledReadable(false);
    // The largest 32-bit number is published on purpose. An unreadable installed build is taken as
    // that same number, and since an offer needs a strictly greater one, no manifest can beat it.
    SetManifest(R"({"build": 2147483647})");
    ASSERT_TRUE(Settles());
    EXPECT_EQ(service->InstalledBuild(), 2147483647);
    EXPECT_EQ(service->Current(), Step::Settled);
}

TEST_F(UpdateFlow, OffTheDeviceOrSwitchedOffItSettlesAtTheFirstFrameWithoutAsking) {
    service->enabledOnDevice = false;
    app.Step(1.0 / 60.0);
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_FALSE(service->IsChecking());

    // Without a Java bridge the service built next gets a null one and must settle without using
    // it. The check on the device's calls at the end covers both services.
    Engine::Platform::InstallJavaBridge(nullptr);  // the desktop
    Build(web.Url("/pub/"));
    app.Step(1.0 / 60.0);
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_EQ(android.TakeCalls(), "") << "not even the installed build was read";
}

TEST_F(UpdateFlow, ARefusedOrHangingServerReleasesTheTitleWithinTheTimeout) {
    // The service from SetUp would reach the working server and find build 12, so it is removed
    // before the one with the closed port is built.
    service->GetGameObject().Destroy();
    Build("http://127.0.0.1:" + std::to_string(Tovrelune::Tools::ClosedPort()) + "/pub/");
    ASSERT_TRUE(Settles());
    EXPECT_EQ(service->Current(), Step::Settled);

    // The server holds its answer, a newer build, until the test ends: only the check's own
    // timeout (one second) can settle it, and it settles without offering that build.
    hangManifest = true;
    Build(web.Url("/pub/"));
    // Set after Build and before the first frame, in time for the check to use it.
    service->timeoutSeconds = 1;
    ASSERT_TRUE(Settles());
    EXPECT_EQ(service->Current(), Step::Settled);
}

TEST_F(UpdateFlow, AcceptedWithoutApkNameDownloadsTheBetaPackageWithProgressChecksItAndLaunchesTheInstaller) {
    SetManifest(R"({"build": 12, "version": "1.4", "size": 307200})");
    // Without an "apk" entry in the manifest the service falls back to this name, so the identity
    // has to be registered under it.
    RegisterOwnArchive("Tovrelune-beta.apk");
    ASSERT_TRUE(Settles());
    service->Accept();
    // Accept moves the step at once; no frame is needed to leave the offer.
    EXPECT_EQ(service->Current(), Step::Downloading);
    std::vector<float> progress;
    std::vector<std::int64_t> bytes;
    // A second subscription beside the fixture's, as that one folds repeated steps and would hide
    // the progress. Changes outside the download are skipped, so the values form one rising
    // series.
    Engine::Subscription watch = service->Changed.Subscribe([&] {
        if (service->Current() != Step::Downloading) return;
        progress.push_back(service->Progress());
        bytes.push_back(service->Downloaded());
    });
    // Drops the calls made during the check, so that what is read later comes from the download
    // and the hand-over alone.
    android.TakeCalls();
    // Stops on the very frame that leaves Downloading, which is what lets the test look at the
    // service before it calls the installer.
    ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; }));
    EXPECT_EQ(service->Current(), Step::Installing);
    EXPECT_FLOAT_EQ(service->Progress(), 1.0f);
    EXPECT_EQ(service->Downloaded(), 300 * 1024);
    // Ten sends with a pause before each spread over more than three frames; a transfer reported
    // only at its end would fail here.
    EXPECT_GT(progress.size(), 3u) << "a change on every frame of the download";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
    EXPECT_GT(bytes.back(), 0);
    EXPECT_EQ(requested, std::vector<std::string>{"/pub/Tovrelune-beta.apk"});
    EXPECT_EQ(std::filesystem::file_size(Cached("Tovrelune-beta.apk")), 300u * 1024u);

    // The hand-over comes one frame after the installing step, so the prompt can say so first.
    EXPECT_EQ(android.TakeCalls(), "");
    app.Step(1.0 / 60.0);
    const std::string calls = android.TakeCalls();
    EXPECT_THAT(calls, HasSubstr("getPackageArchiveInfo(" + Cached("Tovrelune-beta.apk")));
    EXPECT_THAT(
        calls,
        HasSubstr("startActivity(Intent{android.intent.action.VIEW content://fr.tovrelune.game.fileprovider/cache/"
                  "Tovrelune-beta.apk application/vnd.android.package-archive flags=268435457})"));
    EXPECT_EQ(service->Current(), Step::Installing);
    EXPECT_FALSE(service->Trouble().has_value());
    // Every Java reference taken for the package check and the intent has been given back.
    EXPECT_EQ(android.HeldReferences(), 0);
}

TEST_F(UpdateFlow, APublishedNameWithFoldersOrAnAbsolutePathStaysInTheCacheFolder) {
    // The whole published name is added to the folder's address, but only the part after its last
    // slash names the cached file. "/sdcard/evil.apk" is thus asked for as "/pub//sdcard/evil.apk"
    // and written as "evil.apk".
    const struct {
        const char* apk;
        const char* path;    // asked of the web folder
        const char* cached;  // written in the cache folder, nullptr: nothing
    } cases[] = {
        {"builds/7/Tovrelune-1.4.apk", "/pub/builds/7/Tovrelune-1.4.apk", "Tovrelune-1.4.apk"},
        {"/sdcard/evil.apk", "/pub//sdcard/evil.apk", "evil.apk"},
        // The HTTP client resolves the dots in the address, which leaves the web folder; this
        // server has nothing there, so the download fails, and no file is left anywhere.
        {"../../etc/evil.apk", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SetManifest(std::string(R"({"build": 12, "apk": ")") + c.apk + "\"}");
        requested.clear();
        Build(web.Url("/pub/"));
        // Registered only where a file is expected to arrive, under its cached name and not its
        // published one.
        if (c.cached) RegisterOwnArchive(c.cached);
        ASSERT_TRUE(Settles()) << c.apk;
        service->Accept();
        ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; })) << c.apk;
        app.Step(1.0 / 60.0);
        // Counts every entry in the cache folder, so a stray file under an unexpected name is
        // noticed as well.
        const auto files = std::distance(std::filesystem::directory_iterator(android.device.CacheFolder()), {});
        if (c.cached) {
            EXPECT_EQ(service->Current(), Step::Installing) << c.apk;
            EXPECT_EQ(requested, std::vector<std::string>{c.path}) << c.apk;
            EXPECT_TRUE(std::filesystem::exists(Cached(c.cached))) << c.apk;
            EXPECT_EQ(files, 1) << c.apk;
            // Emptied again, so the next case can count from zero.
            std::filesystem::remove(Cached(c.cached));
        } else {
            EXPECT_EQ(service->Current(), Step::Failed) << c.apk;
            EXPECT_EQ(files, 0) << c.apk;
        }
        EXPECT_FALSE(std::filesystem::exists(android.device.Folder() + "/etc")) << c.apk;
        service->GetGameObject().Destroy();
    }
}

TEST_F(UpdateFlow, ANameWithoutAFilePartFailsWithoutRequestingAnything) {
    // Ending in a slash, the name leaves nothing to call the cached file. Accept finds this out
    // itself and fails at once, before any frame or request.
    SetManifest(R"({"build": 12, "apk": "builds/"})");
    ASSERT_TRUE(Settles());
    service->Accept();
    EXPECT_EQ(service->Current(), Step::Failed);
    EXPECT_EQ(service->Trouble(), DownloadFailed);
    EXPECT_TRUE(requested.empty());
}

TEST_F(UpdateFlow, AnAbortedOrBrokenDownloadLeavesNoFile) {
    stallPackage = true;
    ASSERT_TRUE(Settles());
    service->Accept();
    ASSERT_TRUE(StepUntil([&] { return service->Downloaded() >= 64 * 1024; }));
    // The package is written under its final name while it arrives, so an unfinished one has to be
    // deleted for it not to be taken for a whole file.
    EXPECT_TRUE(std::filesystem::exists(Cached("Tovrelune-beta.apk")));
    // Decline during a download cancels it: the step changes at once, and the partial file is gone
    // after the following frame.
    service->Decline();
    EXPECT_EQ(service->Current(), Step::Settled);
    app.Step(1.0 / 60.0);
    EXPECT_FALSE(std::filesystem::exists(Cached("Tovrelune-beta.apk")));

    // The server drops the connection half-way: a failed download, its text, no file.
    release = true;
    Build(web.Url("/pub/"));
    ASSERT_TRUE(Settles());
    service->Accept();
    ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; }));
    EXPECT_EQ(service->Current(), Step::Failed);
    EXPECT_EQ(service->Trouble(), DownloadFailed);
    EXPECT_FALSE(std::filesystem::exists(Cached("Tovrelune-beta.apk")));
}

TEST_F(UpdateFlow, AServerThatStopsSendingFailsTheDownloadAfterTheStallLimit) {
    holdPackage = true;
    RegisterOwnArchive("Tovrelune-beta.apk");
    ASSERT_TRUE(Settles());
    // Changed after the check and before Accept, which is early enough for the download to use it.
    service->stallSeconds = 1;
    EXPECT_EQ(service->StallLimit(), 1s);
    service->Accept();
    // The server would hold the line for half a minute; nothing but the stall limit ends it sooner.
    ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; }, 20s));
    EXPECT_EQ(service->Current(), Step::Failed);
    EXPECT_EQ(service->Trouble(), DownloadFailed);
    // The count keeps the two blocks that did arrive, 2 × 32 KiB, after the failure.
    EXPECT_EQ(service->Downloaded(), 64 * 1024);
    EXPECT_FALSE(std::filesystem::exists(Cached("Tovrelune-beta.apk")));
    EXPECT_THAT(android.TakeCalls(), ::testing::Not(HasSubstr("startActivity")));

    // The limit the service sets stays within sane bounds whatever it is given.
    service->stallSeconds = 0;
    EXPECT_EQ(service->StallLimit(), 1s);
    service->stallSeconds = 100000;
    EXPECT_EQ(service->StallLimit(), 600s);
    service->stallSeconds = 30;
    EXPECT_EQ(service->StallLimit(), 30s);
}

TEST_F(UpdateFlow, APackageLargerThanAnnouncedIsStoppedAndNeverReachesTheInstaller) {
    // 300 KiB served where the manifest announced 100 KiB.
    SetManifest(R"({"build": 12, "version": "1.4", "size": 102400})");
    // Registered as a valid package, so that nothing but its size can be the reason for the
    // failure.
    RegisterOwnArchive("Tovrelune-beta.apk");
    ASSERT_TRUE(Settles());
    service->Accept();
    ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; }));
    // The hand-over would come one frame after the download, so this frame gives a wrong one the
    // chance to show in the calls.
    app.Step(1.0 / 60.0);
    EXPECT_EQ(service->Current(), Step::Failed);
    EXPECT_EQ(service->Trouble(), DownloadFailed);
    // Bytes beyond the announced size are not counted: the total may stop below 102400 but must
    // not pass it.
    EXPECT_LE(service->Downloaded(), 102400);
    EXPECT_FALSE(std::filesystem::exists(Cached("Tovrelune-beta.apk")));
    EXPECT_THAT(android.TakeCalls(), ::testing::Not(HasSubstr("startActivity")));

    // Without an announced size (or with an absurd one) the game's own ceiling holds.
    const struct {
        std::int64_t announced;
        std::int64_t limit;
    } cases[] = {
        {307200, 307200},
        {0, UpdateService::MaxPackageBytes},
        {-1, UpdateService::MaxPackageBytes},
        {std::int64_t{1} << 40, UpdateService::MaxPackageBytes},
    };
    for (const auto& c : cases) {
        Tovrelune::Foundations::Update::PublishedVersion published;
        published.size = c.announced;
        EXPECT_EQ(UpdateService::PackageLimit(published), c.limit) << c.announced;
    }
}

TEST_F(UpdateFlow, APackageSignedByOthersIsDeletedAndNeverReachesTheInstaller) {
    // The name and the signer are each wrong once while the other is right, so both have to match.
    // The null entry registers no archive at all, which leaves the device unable to read the file.
    const struct {
        const char* what;
        const char* package;
        const char* signers;
    } cases[] = {
        {"other certificates", "fr.tovrelune.game", "beef02"},
        {"another package", "com.example.other", "cafe01"},
        {"unreadable", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        Build(web.Url("/pub/"));
        if (c.package) android.AddArchive(Cached("Tovrelune-beta.apk"), c.package, c.signers);
        ASSERT_TRUE(Settles());
        service->Accept();
        // The transfer itself succeeds in each case. The package is checked only in the next
        // frame, which is why the step is compared after one more Step.
        ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; })) << c.what;
        android.TakeCalls();
        app.Step(1.0 / 60.0);
        EXPECT_EQ(service->Current(), Step::Failed) << c.what;
        EXPECT_EQ(service->Trouble(), DownloadFailed) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Cached("Tovrelune-beta.apk"))) << c.what;
        EXPECT_THAT(android.TakeCalls(), ::testing::Not(HasSubstr("startActivity"))) << c.what;
        service->GetGameObject().Destroy();
        TestSupport::ResetAndroidDevice();
        TestSupport::HostJava().CallStatic("standin.Device", "setCacheDir", "(Ljava/lang/String;)V",
                                           {android.device.CacheFolder()});
    }
}

TEST_F(UpdateFlow, AnInstallerRefusalFailsWithTheBridgesText) {
    // Same refusal as in the prompt's test: at this API level the device says that the game may
    // not install packages.
    android.SetSdkInt(26);
    android.SetCanRequestInstalls(false);
    RegisterOwnArchive("Tovrelune-beta.apk");
    ASSERT_TRUE(Settles());
    service->Accept();
    ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; }));
    app.Step(1.0 / 60.0);
    EXPECT_EQ(service->Current(), Step::Failed);
    EXPECT_THAT(*service->Trouble(), HasSubstr("Android demande ton accord"));
    // Unlike a package that failed its check, this one is valid and only the consent is missing,
    // so the file stays.
    EXPECT_TRUE(std::filesystem::exists(Cached("Tovrelune-beta.apk"))) << "kept for the next launch's installer";

    service->Decline();
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_FALSE(service->NeedsAttention());
}

TEST_F(UpdateFlow, AcceptOutsideAnOfferDoesNothing) {
    // An early Accept is dropped, not remembered: when the check ends the service waits on
    // Available instead of starting to download.
    service->Accept();  // still checking
    EXPECT_EQ(service->Current(), Step::Checking);
    ASSERT_TRUE(Settles());
    EXPECT_EQ(service->Current(), Step::Available);
    // Declining ends the offer for good, so the Accept that follows has nothing to act on.
    service->Decline();
    service->Accept();
    // A few frames are stepped so that a download started by mistake would have time to change the
    // step.
    app.StepFrames(3, 1.0 / 60.0);
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_TRUE(requested.empty());
}
