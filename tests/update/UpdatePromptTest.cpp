// The update prompt in the assembled game on the stand-in Android device, the publisher's folder
// served on loopback: what the player reads over the title at each step, and its silence later.
#include "support/AndroidDevice.h"
#include "LoopbackServer.h"

#include "tools/loopback/ClosedPort.h"

#include "app/GameScene.h"
#include "foundations/clock/ServerTimeProvider.h"
#include "gameplay/update/UpdateService.h"
#include "ui/TitleScreenView.h"
#include "ui/UpdatePromptView.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Engine::TapResult;
using Tovrelune::Gameplay::UpdateService;
using Tovrelune::UI::UpdatePromptView;
using Step = UpdateService::Step;

// Lines are trimmed and blank ones dropped before the bullet goes on, so input holding nothing but
// whitespace gives an empty string, not a lone bullet. The CRLF case shows that the carriage
// return goes with the trimming.
TEST(UpdatePromptText, NotesBecomeBulletsAndMegabytesFollowTheDevicesSeparator) {
    EXPECT_EQ(UpdatePromptView::NotesList("  fixes  \n\n   new food \n"), "• fixes\n• new food");
    EXPECT_EQ(UpdatePromptView::NotesList("\n  \n"), "");
    EXPECT_EQ(UpdatePromptView::NotesList(""), "");
    EXPECT_EQ(UpdatePromptView::NotesList("un\r\ndeux"), "• un\n• deux");

    // The decimal separator comes from the device's number format, so this environment has to
    // exist before the first call to MegabytesText.
    Engine::Headless::TestEnvironment device;
    // A megabyte here is 1,048,576 bytes: 5767168 / 1048576 = 5.5 and 20971520 / 1048576 = 20. The
    // same two figures are used by the server below.
    EXPECT_EQ(UpdatePromptView::MegabytesText(5767168, 20971520), "5.5 Mo sur 20.0 Mo");
    // With a total of zero or less the "sur" part is left out, as the total is not known.
    EXPECT_EQ(UpdatePromptView::MegabytesText(5767168, 0), "5.5 Mo");
    EXPECT_EQ(UpdatePromptView::MegabytesText(0, -3), "0.0 Mo");
    // Values above 32 bits must keep their high part: 5 × 2^32 bytes is 5 × 4096 = 20480
    // megabytes, where a 32-bit count would have come out as 0.
    EXPECT_EQ(UpdatePromptView::MegabytesText(std::int64_t{5} << 32, std::int64_t{6} << 32),
              "20480.0 Mo sur 24576.0 Mo");
    device.UseFrenchNumbers();
    EXPECT_EQ(UpdatePromptView::MegabytesText(5767168, 20971520), "5,5 Mo sur 20,0 Mo");
}

namespace {

// Each test sets the server flags it needs, calls Launch to assemble the whole game against the
// loopback folder, then steps frames until the service reaches a step. The flags are atomic
// because the request handlers read them while the test writes them.
class UpdatePrompt : public ::testing::Test {
protected:
    UpdatePrompt() {
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        // The game's time probe is pointed at a loopback port where nothing listens, so it gets no
        // answer during these tests.
        Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(Tovrelune::Tools::ClosedPort()) + "/probe"});
        web.server.Get("/pub/version.json", [this](const httplib::Request&, httplib::Response& response) {
            // Holds the answer for at most 800 × 10 ms, about 8 seconds. Tests that hold the
            // manifest depend on how this compares with the service's own timeout: shorter lets
            // the check fail, longer lets a late answer through.
            for (int i = 0; i < 800 && holdManifest && !release; ++i) std::this_thread::sleep_for(10ms);
            response.set_content(R"({"build": 12, "version": "1.4", "size": 20971520,
                                     "notes": "  fixes \n\n  new food  "})",
                                 "application/json");
        });
        web.server.Get("/pub/Tovrelune-beta.apk", [this](const httplib::Request&, httplib::Response& response) {
            // 5.5 MiB arrive at once; the rest waits until the test lets it go.
            response.set_content_provider(20971520, "application/vnd.android.package-archive",
                                          [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              // The content is only filler. Whether it passes as a
                                              // package depends on what the test registers with
                                              // AddArchive for the path it is saved to.
                                              static const std::string block(64 * 1024, 'p');
                                              while (offset >= 5767168 && !releasePackage && !release)
                                                  std::this_thread::sleep_for(5ms);
                                              // Teardown without a released package ends the
                                              // transfer here. Once past this line with the
                                              // package still held, the offset is below 5767168,
                                              // so the subtraction that follows cannot wrap
                                              // around.
                                              if (release && !releasePackage) return false;
                                              // While the package is held, a block may not cross
                                              // the 5.5 MiB mark, so the player's count stops at
                                              // exactly 5767168 bytes and the text can be compared
                                              // word for word.
                                              const std::size_t upTo =
                                                  releasePackage ? length : std::min(length, 5767168 - offset);
                                              return sink.write(block.data(), std::min(upTo, block.size()));
                                          });
        });
        // The handlers are all registered before the server starts to run.
        web.Run();
    }
    // Releasing first lets a handler waiting in its loop return at its next poll. The application
    // then goes while the device and the server are still there, and the clock settings are put
    // back because they are shared beyond this fixture.
    ~UpdatePrompt() override {
        release = true;
        app.reset();
        Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({});
    }

    // The folder and the stall limit are changed in the loaded assets before Assemble, so they
    // reach the service by the same way as the publisher's real settings. The three pointers found
    // after the first frame belong to the scene and are valid only while the application lives.
    void Launch(std::int32_t stallSeconds = 30) {
        app = std::make_unique<Engine::Application>();
        Tovrelune::App::GameAssets assets = Tovrelune::App::GameAssets::Load();
        assets.publisher.updateFolder = web.Url("/pub/");
        assets.publisher.downloadStallSeconds = stallSeconds;
        Tovrelune::App::GameScene::Assemble(app->GetScene(), assets);
        app->Step(1.0 / 60.0);
        service = app->GetScene().FindFirst<UpdateService>();
        prompt = app->GetScene().FindFirst<UpdatePromptView>();
        title = app->GetScene().FindFirst<Tovrelune::UI::TitleScreenView>();
        ASSERT_TRUE(service && prompt && title);
    }
    // The limit is wall time, not game time, because the server and the transfer run in real time
    // while each frame counts as 1/60 s. The condition is tested before the deadline, so one that
    // already holds succeeds without a single frame.
    template <typename Predicate>
    bool StepUntil(Predicate done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool Reads(std::string_view text) const { return InterfaceProbe::IsTextVisible(app->GetScene(), text); }

    TestSupport::AndroidDevice android;
    Engine::LogCapture log{false};
    EngineTests::LoopbackServer web;
    std::atomic<bool> holdManifest{false};
    std::atomic<bool> releasePackage{false};
    // Set only by the destructor, to end whatever the handlers are still waiting for.
    std::atomic<bool> release{false};
    std::unique_ptr<Engine::Application> app;
    UpdateService* service = nullptr;
    UpdatePromptView* prompt = nullptr;
    Tovrelune::UI::TitleScreenView* title = nullptr;
};

}  // namespace

TEST_F(UpdatePrompt, OffersOverTheTitleFollowsTheDownloadAndTheHandOver) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return service->Current() == Step::Available; }));
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_TRUE(title->IsOpen());
    EXPECT_TRUE(Reads("Nouvelle version"));
    EXPECT_TRUE(Reads("Version 1.4 (build 12).\nTu as le build 11."));
    EXPECT_TRUE(Reads("• fixes\n• new food"));
    EXPECT_TRUE(Reads("Mettre à jour"));
    EXPECT_TRUE(Reads("Plus tard"));
    EXPECT_FALSE(Reads("Mo"));

    // The identity is registered for the exact path the download will be written to, with the
    // package name and signer the service accepts. Without it the package would be refused after
    // the transfer.
    android.AddArchive(android.device.CacheFolder() + "/Tovrelune-beta.apk", "fr.tovrelune.game", "cafe01");
    ASSERT_EQ(InterfaceProbe::Tap(app->GetScene(), "UpdatePromptView/Panel/Card/Accept"), TapResult::Tapped);
    ASSERT_TRUE(StepUntil([&] { return service->Downloaded() >= 5767168; }));
    // One more frame lets the prompt show the byte count that the service has just reached.
    app->Step(1.0 / 60.0);
    EXPECT_TRUE(Reads("Téléchargement"));
    EXPECT_TRUE(Reads("Garde le jeu ouvert le temps du transfert."));
    EXPECT_TRUE(Reads("5.5 Mo sur 20.0 Mo"));
    EXPECT_FALSE(Reads("Mettre à jour")) << "no button while the package comes";
    EXPECT_FALSE(Reads("• fixes"));
    // 5.5 of 20 megabytes fills the bar to 0.275.
    EXPECT_NEAR(prompt->progressFill->FillAmount(), 5.5f / 20.0f, 0.01f);

    releasePackage = true;
    ASSERT_TRUE(StepUntil([&] { return service->Current() == Step::Installing; }));
    EXPECT_TRUE(Reads("Installation"));
    EXPECT_TRUE(Reads("Android va demander de confirmer. C’est normal\u00a0: le jeu ne vient pas du Play Store."));
    EXPECT_FLOAT_EQ(prompt->progressFill->FillAmount(), 1.0f);
    EXPECT_FALSE(Reads("Mo sur"));
    // The installer is called one frame after the installing step, so the prompt has that face up
    // before the system takes over.
    app->Step(1.0 / 60.0);
    EXPECT_THAT(android.TakeCalls(), ::testing::HasSubstr("startActivity(Intent{android.intent.action.VIEW"));
    EXPECT_TRUE(prompt->IsOpen()) << "the installing face stays while the system takes over";
}

TEST_F(UpdatePrompt, AFailureSaysWhyAndContinuerSansLetsThePlayerGo) {
    // From API level 26 Android asks for the player's consent per app before it may install
    // packages. Here that consent is missing, so the hand-over fails although the download and the
    // package are fine.
    android.SetSdkInt(26);
    android.SetCanRequestInstalls(false);
    releasePackage = true;
    Launch();
    android.AddArchive(android.device.CacheFolder() + "/Tovrelune-beta.apk", "fr.tovrelune.game", "cafe01");
    ASSERT_TRUE(StepUntil([&] { return service->Current() == Step::Available; }));
    service->Accept();
    ASSERT_TRUE(StepUntil([&] { return service->Current() == Step::Failed; }));
    EXPECT_TRUE(Reads("Mise à jour impossible"));
    EXPECT_TRUE(
        Reads("Android demande ton accord pour que le jeu puisse installer ses mises à jour. "
              "Autorise-le dans l’écran qui vient de s’ouvrir, puis relance le jeu."));
    EXPECT_TRUE(Reads("Continuer sans"));
    EXPECT_FALSE(Reads("Mettre à jour"));

    // The button that puts off an offer also closes the failure, and the service ends on Settled
    // either way.
    ASSERT_EQ(InterfaceProbe::Tap(app->GetScene(), "UpdatePromptView/Panel/Card/Decline"), TapResult::Tapped);
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_TRUE(title->IsOpen()) << "back on the title, free to play";
}

TEST_F(UpdatePrompt, AStalledDownloadEndsOnTheFailureFaceAndContinuerSansLetsThePlayerGo) {
    // The server sends 5.5 MiB then nothing, holding the connection open until the test ends.
    Launch(1);
    android.AddArchive(android.device.CacheFolder() + "/Tovrelune-beta.apk", "fr.tovrelune.game", "cafe01");
    ASSERT_TRUE(StepUntil([&] { return service->Current() == Step::Available; }));
    EXPECT_EQ(service->stallSeconds, 1) << "the publisher's stall limit reaches the service";
    ASSERT_EQ(InterfaceProbe::Tap(app->GetScene(), "UpdatePromptView/Panel/Card/Accept"), TapResult::Tapped);
    ASSERT_TRUE(StepUntil([&] { return service->Downloaded() >= 5767168; }));
    EXPECT_TRUE(Reads("Téléchargement"));
    // Waiting for the end of the download, not for Failed itself, lets a wrong outcome show up in
    // the next expectation instead of as a timeout. The 20 s leave ample room for the one-second
    // stall limit.
    ASSERT_TRUE(StepUntil([&] { return service->Current() != Step::Downloading; }, 20s));
    app->Step(1.0 / 60.0);
    EXPECT_EQ(service->Current(), Step::Failed);
    EXPECT_TRUE(Reads("Mise à jour impossible"));
    EXPECT_TRUE(Reads("Le téléchargement n’a pas abouti."));
    EXPECT_TRUE(Reads("Continuer sans"));
    EXPECT_FALSE(std::filesystem::exists(android.device.CacheFolder() + "/Tovrelune-beta.apk"));

    ASSERT_EQ(InterfaceProbe::Tap(app->GetScene(), "UpdatePromptView/Panel/Card/Decline"), TapResult::Tapped);
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_TRUE(title->IsOpen());
}

TEST_F(UpdatePrompt, TheTitleWaitsOnlyWhileCheckingAndOnceClosedNothingIsOffered) {
    // Set before Launch, because the check may send its request in the first frame.
    holdManifest = true;
    Launch();
    EXPECT_TRUE(service->IsChecking());
    app->StepFor(1.0);
    EXPECT_TRUE(Reads("Recherche d’une mise à jour…"));
    // The button does take the tap, hence Tapped, but the title stays open as long as the check
    // runs.
    EXPECT_EQ(InterfaceProbe::Tap(app->GetScene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    app->Step(1.0 / 60.0);
    EXPECT_TRUE(title->IsOpen()) << "the title holds while the check runs";

    // The check fails after its timeout: the title lets the player go, the prompt never spoke.
    ASSERT_TRUE(StepUntil([&] { return !service->IsChecking(); }));
    EXPECT_EQ(service->Current(), Step::Settled);
    EXPECT_FALSE(prompt->IsOpen());
    // The same tap as before now closes the title, with no other change than the end of the check.
    ASSERT_EQ(InterfaceProbe::Tap(app->GetScene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    app->Step(1.0 / 60.0);
    EXPECT_FALSE(title->IsOpen());
}

TEST_F(UpdatePrompt, ANewerBuildFoundAfterTheTitleClosedIsNeverOffered) {
    holdManifest = true;
    Launch();
    // Raised above the 8 seconds the server can hold the manifest, so that the check is still
    // alive when the answer is let go.
    service->timeoutSeconds = 10;
    // The player is let through (as after a quick check), then the answer arrives.
    title->updateChecking = nullptr;
    app->StepFor(1.0);
    ASSERT_EQ(InterfaceProbe::Tap(app->GetScene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    app->Step(1.0 / 60.0);
    ASSERT_FALSE(title->IsOpen());
    holdManifest = false;
    // The service itself does reach Available; it is the prompt that stays silent, because the
    // title is no longer open.
    ASSERT_TRUE(StepUntil([&] { return service->Current() == Step::Available; }));
    app->Step(1.0 / 60.0);
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_FALSE(Reads("Nouvelle version"));
}
