// The game's screens drawn for real in the order a new player meets them, each kept as a PNG under
// artefacts/screen-*.png for looking at: the title, the egg choice, the nest, play, the shop, and the
// absence recap of a return three hours later; then a hatching and an evolution as they happen.
#include "GameSceneFixture.h"

#include "gameplay/services/EvolutionService.h"
#include "ui/AbsenceRecapView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EvolutionMomentView.h"
#include "ui/EvolutionPromptView.h"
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
        const Engine::PixelImage image = session->Capture();
        std::string error;
        EXPECT_TRUE(image.SavePng(std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/screen-" + name + ".png", &error))
            << error;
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

// The big moments, caught as they happen: the egg hatching (the burst on the creature, the form's
// name over the room), the name asked once that is over, then a growth into a child, its question
// and its burst.
TEST_F(GameScreens, TheHatchingAndAnEvolutionHaveTheirMoment) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) {
        if (!Engine::Sdl::XvfbDisplay::Installed()) GTEST_SKIP() << "no virtual display: " << reason;
        FAIL() << "Xvfb is installed but does not start: " << reason;
    }
    OpenAt(March10(14));
    ASSERT_TRUE(session->PlayPastStartup());
    const App::GameSceneObjects& objects = session->Objects();
    UI::EvolutionMomentView* moment = objects.panels.moment;
    ASSERT_NE(moment, nullptr);

    // Catches the burst a few frames after the change, while it is still bright.
    const auto catchTheMoment = [&](const std::string& name) {
        for (int frame = 0; frame < 600 && !moment->IsOpen(); ++frame) session->Run(1);
        ASSERT_TRUE(moment->IsOpen()) << name;
        session->Run(9);
        Keep(name);
    };

    objects.controller->State()->stageHours = 1.0;  // due to hatch
    objects.controller->NotifyChanged();
    catchTheMoment("hatching");
    EXPECT_TRUE(Shows("Éclosion\u202f!"));
    EXPECT_FALSE(IsOpen<UI::CreatureNamingPrompt>()) << "the name waits for the moment";
    for (int frame = 0; frame < 400 && !IsOpen<UI::CreatureNamingPrompt>(); ++frame) session->Run(1);
    session->Run(20);
    Keep("hatching-name");
    ASSERT_TRUE(IsOpen<UI::CreatureNamingPrompt>());
    ASSERT_TRUE(session->Tap("NamingPrompt/Panel/Card/Confirm"));
    session->Run(60);

    objects.controller->State()->stageHours = 13.0;  // a child is due
    objects.controller->NotifyChanged();
    for (int frame = 0; frame < 600 && !IsOpen<UI::EvolutionPromptView>(); ++frame) session->Run(1);
    session->Run(20);
    Keep("evolution-question");
    ASSERT_TRUE(IsOpen<UI::EvolutionPromptView>());
    ASSERT_TRUE(session->Tap("EvolutionPromptView/Panel/Card/Accept"));
    catchTheMoment("evolution");
    EXPECT_TRUE(Shows("Évolution\u202f!"));
    session->Run(40);
    Keep("evolution-name");
}

}  // namespace
}  // namespace Tovrelune::RenderTests
