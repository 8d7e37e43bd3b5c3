// The game's screens drawn for real in the order a new player meets them, each kept as a PNG under
// artefacts/screen-*.png for looking at: the title, the egg choice, the nest, play, the shop, and the
// absence recap of a return three hours later.
#include "GameSceneFixture.h"

#include "ui/AbsenceRecapView.h"
#include "ui/EggChoiceView.h"
#include "ui/IncubationPanelView.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"

#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/ui/InterfaceProbe.h"

#include "RenderFixture.h"

#include <filesystem>
#include <unistd.h>

namespace Tovrelune::RenderTests {
namespace {

using Engine::InterfaceProbe;

class GameScreens : public ::testing::Test {
protected:
    void TearDown() override {
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void OpenAt(std::chrono::system_clock::time_point utc) {
        Tools::ScreenshotSession::Settings settings;
        settings.utcNow = utc;
        settings.dataFolder = folder;
        std::string error;
        session = Tools::ScreenshotSession::Open(settings, &error);
        ASSERT_NE(session, nullptr) << error;
        ASSERT_TRUE(session->WaitUntilReady());
    }
    void Keep(const std::string& name) {
        const Engine::Sdl::PixelImage image = session->Capture();
        std::string error;
        EXPECT_TRUE(image.SavePng(std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/screen-" + name + ".png", &error)) << error;
    }
    bool Shows(std::string_view text) { return InterfaceProbe::IsTextVisible(session->App().GetScene(), text); }
    template <typename View>
    bool IsOpen() {
        const View* view = session->App().GetScene().FindFirst<View>(true);
        return view != nullptr && view->IsOpen();
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tovrelune-screens-" + std::to_string(::getpid()));
    std::unique_ptr<Tools::ScreenshotSession> session;
};

TEST_F(GameScreens, TheStartThePlayTheShopAndAReturnShowAsAPlayerMeetsThem) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) {
        if (!Engine::Sdl::XvfbDisplay::Installed()) GTEST_SKIP() << "no virtual display: " << reason;
        FAIL() << "Xvfb is installed but does not start: " << reason;
    }
    OpenAt(March10(14));
    Keep("title");
    EXPECT_TRUE(IsOpen<UI::TitleScreenView>());
    EXPECT_TRUE(Shows("Tovrelune"));

    session->Run(45);
    ASSERT_TRUE(session->Tap("TitleScreenView/Veil/Play"));
    session->Run(20);
    Keep("eggs");
    EXPECT_TRUE(IsOpen<UI::EggChoiceView>());
    EXPECT_TRUE(Shows("Choisis ton œuf"));

    ASSERT_TRUE(session->PlayPastStartup());
    Keep("nest");
    EXPECT_TRUE(IsOpen<UI::IncubationPanelView>());
    EXPECT_TRUE(Shows("Valider le nid"));

    session->Wear(Core::Creature::EvolutionStage::Baby, "", Core::Creature::Lineage::Feu);
    session->Run(20);
    Keep("play");
    EXPECT_FALSE(IsOpen<UI::IncubationPanelView>());
    EXPECT_TRUE(Shows("Nourrir"));

    ASSERT_TRUE(session->Tap("ShopButton"));
    session->Run(20);
    Keep("shop");
    EXPECT_TRUE(IsOpen<UI::ShopPanelView>());
    EXPECT_TRUE(Shows("Boutique"));
    ASSERT_TRUE(session->Tap("ShopPanelView/Panel/Card/Close"));
    session->Run(30);
    session->App().Quit();
    session.reset();

    OpenAt(March10(17) + std::chrono::minutes(1));
    session->Run(45);
    ASSERT_TRUE(session->Tap("TitleScreenView/Veil/Play"));
    session->Run(20);
    Keep("recap");
    EXPECT_TRUE(IsOpen<UI::AbsenceRecapView>());
    EXPECT_TRUE(Shows("Pendant ton absence"));
}

}  // namespace
}  // namespace Tovrelune::RenderTests
