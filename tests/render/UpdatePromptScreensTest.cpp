// The update prompt drawn for real over the title, on the stand-in Android device with the
// publisher's folder on loopback: the offer, the download, the installing step and a failure,
// each kept as artefacts/update-*.png, with what its pixels must show.
#include "GameSceneFixture.h"
#include "LoopbackServer.h"
#include "RenderFixture.h"

#include "support/AndroidDevice.h"

#include "gameplay/update/UpdateService.h"
#include "ui/TitleScreenView.h"
#include "ui/UpdatePromptView.h"

#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/RectTransform.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Tovrelune::RenderTests {
namespace {

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Step = Gameplay::UpdateService::Step;

// Runs the game's scene in a screenshot session whose update service talks to a local web server,
// and takes the prompt from step to step. The package handler sends the first 5767168 bytes and
// then waits, which freezes the download where a test can look at it; `releasePackage` lets the
// rest through and `stop` ends the wait at teardown. A test sets the device and the flags it
// needs, calls Open, then alternates RunUntil, which draws frames until the service gets
// somewhere, with Keep, which lets the screen settle and captures it. Colours are then sampled
// inside widgets found by their path.
class UpdatePromptScreens : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!Engine::Sdl::Testing::EnsureDisplay(reason)) {
            // A machine without Xvfb skips these tests; one that has it but cannot start it fails,
            // so a broken display does not pass for an absent one.
            if (!Engine::Sdl::XvfbDisplay::Installed()) GTEST_SKIP() << "no virtual display: " << reason;
            FAIL() << "Xvfb is installed but does not start: " << reason;
        }
        // The announced size, 20971520 bytes, is 20 * 1024 * 1024 and equals the length the
        // package handler declares below; the prompt's "20.0 Mo" comes to the same figure.
        web.server.Get("/pub/version.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"build": 12, "version": "1.4", "size": 20971520,
                "notes": "Une nouvelle friandise au magasin\nLa créature dort mieux la nuit\nCorrections diverses"})",
                                 "application/json");
        });
        web.server.Get("/pub/Tovrelune-beta.apk", [this](const httplib::Request&, httplib::Response& response) {
            // httplib calls this provider again and again, with the offset reached and the length
            // still to send, until the declared length is out.
            response.set_content_provider(20971520, "application/vnd.android.package-archive",
                                          [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              static const std::string block(64 * 1024, 'p');
                                              // 5767168 bytes is 5.5 * 1024 * 1024. From that
                                              // offset on the handler polls the two flags every 5
                                              // ms and sends nothing, with the connection left
                                              // open.
                                              while (offset >= 5767168 && !releasePackage && !stop)
                                                  std::this_thread::sleep_for(5ms);
                                              // Returning false makes httplib abandon the
                                              // response, so a handler that was waiting ends
                                              // instead of outliving the test.
                                              if (stop && !releasePackage) return false;
                                              // Before the release a write is cut at the mark, so
                                              // the offset lands exactly on it (88 blocks of 65536
                                              // bytes). The unsigned subtraction cannot wrap: past
                                              // the loop and the return above, an offset at the
                                              // mark means `releasePackage` is set, and then
                                              // `length` is taken.
                                              const std::size_t upTo =
                                                  releasePackage ? length : std::min(length, 5767168 - offset);
                                              return sink.write(block.data(), std::min(upTo, block.size()));
                                          });
        });
        web.Run();
    }
    void TearDown() override {
        // Raised before the session is destroyed, so that a handler still held at the mark lets go
        // of the download. The session goes next, while the server and the device it uses still
        // exist.
        stop = true;
        session.reset();
    }

    void Open() {
        Tools::ScreenshotSession::Settings settings;
        settings.utcNow = March10(14);
        std::string error;
        session = Tools::ScreenshotSession::Open(settings, &error);
        ASSERT_NE(session, nullptr) << error;
        service = session->App().GetScene().FindFirst<Gameplay::UpdateService>();
        ASSERT_NE(service, nullptr);
        service->baseUrl = web.Url("/pub/");  // before the first frame, where the check starts
        // The file name is the one the server publishes. The package's identity is registered with
        // the device by path, since the bytes served are only a repeated letter and hold no
        // archive to read.
        android.AddArchive(Engine::Paths::Join(Engine::Paths::TemporaryCachePath(), "Tovrelune-beta.apk"),
                           "fr.tovrelune.game", "cafe01");
        ASSERT_TRUE(session->WaitUntilReady());
    }
    template <typename Predicate>
    bool RunUntil(Predicate done) {
        // The limit is ten seconds of real time and not a number of frames, because the download
        // advances over a real connection whatever the frame rate. Running out returns false,
        // which the callers assert on.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            session->Run(1);
        }
        return true;
    }
    Engine::PixelImage Keep(const std::string& name) {
        // The state must hold still for these 30 frames, or the picture shows a later step than
        // the one waited for; the held download does.
        session->Run(30);  // past the card's entrance
        Engine::PixelImage image = session->Capture();
        std::string error;
        EXPECT_TRUE(image.SavePng(std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/update-" + name + ".png", &error))
            << error;
        return image;
    }
    bool Shows(std::string_view text) { return InterfaceProbe::IsTextVisible(session->App().GetScene(), text); }
    // The colour drawn at a fraction (0..1 across, 0..1 down) of a widget's rectangle.
    glm::vec3 ColorIn(const Engine::PixelImage& image, const char* path, glm::vec2 at) {
        Engine::GameObject* object = InterfaceProbe::Find(session->App().GetScene(), path);
        // A missing widget gives -1 in each channel, more than 3 away from the cream, so the
        // colour check fails instead of dereferencing null.
        if (object == nullptr) return glm::vec3(-1.0f);
        const Engine::RectCorners corners = object->GetComponent<Engine::RectTransform>()->WorldCorners();
        const float x = corners.topLeft.x + at.x * (corners.topRight.x - corners.topLeft.x);
        const float y = corners.topLeft.y + at.y * (corners.bottomLeft.y - corners.topLeft.y);
        // The corners measure y upwards and the image counts its rows downwards, hence the flip:
        // in an image 800 high, y = 600 is row 200.
        return MeanAround(image, {static_cast<int>(x), image.height - static_cast<int>(y)}, 2);
    }

    TestSupport::AndroidDevice android;
    EngineTests::LoopbackServer web;
    // Both flags are written by the test and read by the server's handler on another thread, hence
    // atomic.
    std::atomic<bool> releasePackage{false};
    std::atomic<bool> stop{false};
    std::unique_ptr<Tools::ScreenshotSession> session;
    // Points into the session's scene, so it is valid only while `session` lives.
    Gameplay::UpdateService* service = nullptr;
};

constexpr glm::vec3 Cream{0.99f, 0.97f, 0.93f};
constexpr glm::vec3 Accent{0.72f, 0.30f, 0.24f};
// The track is about 0.24 from the cream and 0.78 from the accent, so a tolerance of 0.08 cannot
// take one for another.
constexpr glm::vec3 Track{0.86f, 0.83f, 0.79f};

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST_F(UpdatePromptScreens, TheOfferTheDownloadAndTheInstallingStepOverTheTitle) {
    Open();
    ASSERT_TRUE(RunUntil([&] { return service->Current() == Step::Available; }));
    const Engine::PixelImage offer = Keep("offer");
    EXPECT_TRUE(Shows("Nouvelle version"));
    EXPECT_TRUE(Shows("• Une nouvelle friandise au magasin\n• La créature dort mieux la nuit\n• Corrections diverses"));
    // The card is drawn (cream) where the title's night-blue veil lay, and the accept button in the accent.
    EXPECT_LT(Distance(ColorIn(offer, "UpdatePromptView/Panel/Card", {0.05f, 0.5f}), Cream), 0.08f);
    EXPECT_LT(Distance(ColorIn(offer, "UpdatePromptView/Panel/Card/Accept", {0.06f, 0.5f}), Accent), 0.08f);

    ASSERT_TRUE(session->Tap("UpdatePromptView/Panel/Card/Accept"));
    // The server stops at exactly this count, so the bar stays at 5767168 / 20971520 = 0.275 of
    // its length while Keep runs its frames.
    ASSERT_TRUE(RunUntil([&] { return service->Downloaded() >= 5767168; }));
    const Engine::PixelImage progress = Keep("progress");
    EXPECT_TRUE(Shows("5.5 Mo sur 20.0 Mo"));
    // The bar is filled a little over a quarter: accent at a tenth of its length, the track at two thirds.
    EXPECT_LT(Distance(ColorIn(progress, "UpdatePromptView/Panel/Card/Progress/Track", {0.1f, 0.5f}), Accent), 0.08f);
    EXPECT_LT(Distance(ColorIn(progress, "UpdatePromptView/Panel/Card/Progress/Track", {0.66f, 0.5f}), Track), 0.08f);
    EXPECT_EQ(InterfaceProbe::Find(session->App().GetScene(), "UpdatePromptView/Panel/Card/Accept"), nullptr)
        << "no button while the package comes";

    releasePackage = true;
    ASSERT_TRUE(RunUntil([&] { return service->Current() == Step::Installing; }));
    const Engine::PixelImage installing = Keep("installing");
    EXPECT_TRUE(Shows("Installation"));
    // At 0.95 of the length the accent shows only if the bar is filled nearly to its end; at 0.275
    // this point was bare track.
    EXPECT_LT(Distance(ColorIn(installing, "UpdatePromptView/Panel/Card/Progress/Track", {0.95f, 0.5f}), Accent),
              0.08f);
}

TEST_F(UpdatePromptScreens, AFailureAndItsWayOut) {
    android.SetSdkInt(26);
    // From API level 26 Android lets the user refuse an app the right to install packages. With
    // that refused, accepting the update has to end in Failed.
    android.SetCanRequestInstalls(false);
    // Set before Open, so the handler never waits and the failure cannot come from a stalled
    // download.
    releasePackage = true;
    Open();
    ASSERT_TRUE(RunUntil([&] { return service->Current() == Step::Available; }));
    service->Accept();
    ASSERT_TRUE(RunUntil([&] { return service->Current() == Step::Failed; }));
    const Engine::PixelImage failure = Keep("failure");
    EXPECT_TRUE(Shows("Mise à jour impossible"));
    EXPECT_TRUE(Shows("Continuer sans"));
    EXPECT_LT(Distance(ColorIn(failure, "UpdatePromptView/Panel/Card", {0.05f, 0.5f}), Cream), 0.08f);

    ASSERT_TRUE(session->Tap("UpdatePromptView/Panel/Card/Decline"));
    Keep("after-failure");
    EXPECT_FALSE(Shows("Mise à jour impossible"));
    EXPECT_TRUE(Shows("Jouer")) << "the title again";
}

// A server that stops sending half-way: after the stall limit the same failure face, with the
// download's words and the way on.
TEST_F(UpdatePromptScreens, AStalledDownloadEndsOnTheFailureFace) {
    Open();
    // One second of silence is enough to give up, well within the ten seconds RunUntil allows. It
    // can only be set after Open, which finds the service.
    service->stallSeconds = 1;
    ASSERT_TRUE(RunUntil([&] { return service->Current() == Step::Available; }));
    ASSERT_TRUE(session->Tap("UpdatePromptView/Panel/Card/Accept"));
    ASSERT_TRUE(RunUntil([&] { return service->Downloaded() >= 5767168; }));
    // `releasePackage` is still false here: the server is silent but has not closed the
    // connection, so it is the stall limit that has to end the download.
    ASSERT_TRUE(RunUntil([&] { return service->Current() == Step::Failed; }));
    const Engine::PixelImage stalled = Keep("stalled");
    EXPECT_TRUE(Shows("Mise à jour impossible"));
    EXPECT_TRUE(Shows("Le téléchargement n’a pas abouti."));
    EXPECT_TRUE(Shows("Continuer sans"));
    // Looser than the 0.08 used elsewhere: any shade near the cream passes, while the accent,
    // about 1.0 away, does not.
    EXPECT_LT(Distance(ColorIn(stalled, "UpdatePromptView/Panel/Card/Decline", {0.06f, 0.5f}), Cream), 0.3f)
        << "the button is drawn on the card";
    ASSERT_TRUE(session->Tap("UpdatePromptView/Panel/Card/Decline"));
    session->Run(30);
    EXPECT_TRUE(Shows("Jouer"));
}

}  // namespace
}  // namespace Tovrelune::RenderTests
