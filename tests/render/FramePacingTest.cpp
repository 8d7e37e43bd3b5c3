// The game's pace: left alone in play, with nothing but the creature's idle motion, its frames
// are drawn at the calm pace, and left alone longer at the restful one; a touch, a key or an
// interface that moves brings the display's rate back at once. Game time runs with the real time either way (a calm
// frame is a longer frame).
#include "GameSceneFixture.h"

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <vector>

namespace Tovrelune::RenderTests {
namespace {

constexpr double Full = 1.0 / 60.0;
constexpr double CalmPace = 1.0 / 30.0;
constexpr double RestfulPace = 1.0 / 15.0;

class FramePacing : public GameSceneTest {
protected:
    Engine::Sdl::SdlApplicationRunner& Runner() { return session->Runner(); }
    // Steps frames until the scene has been left alone a while, or gives up.
    bool SettlesCalm() {
        for (int i = 0; i < 600 && !Runner().Calm(); ++i) session->Run(1);
        return Runner().Calm();
    }
};

TEST_F(FramePacing, ACalmSceneIsDrawnAtHalfRateAndAnyChangeBringsTheFullRateBack) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(SettlesCalm()) << "left alone, the play screen settles";
    EXPECT_DOUBLE_EQ(Runner().FrameBudgetSeconds(), CalmPace);

    // A finger on the window: the next frame is at the display's rate, and stays so a while.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(Runner().Window().Native());
    motion.motion.x = 100;
    motion.motion.y = 400;
    SDL_PushEvent(&motion);
    session->Run(1);
    EXPECT_FALSE(Runner().Calm());
    EXPECT_DOUBLE_EQ(Runner().FrameBudgetSeconds(), Full);
    session->Run(30);
    EXPECT_FALSE(Runner().Calm()) << "half a second after the touch";
    ASSERT_TRUE(SettlesCalm());

    // A label that changes (what a panel easing in or a counter does): full rate for that frame.
    std::vector<Engine::Text*> texts;
    session->App().GetScene().FindAll(texts);
    Engine::Text* label = nullptr;
    for (Engine::Text* text : texts) {
        if (text->IsDrawn() && text->InheritedAlpha() > 0.5f && !text->GetText().empty()) label = text;
    }
    ASSERT_NE(label, nullptr);
    label->SetText(label->GetText() + "x");
    session->Run(1);
    EXPECT_FALSE(Runner().Calm());
    EXPECT_DOUBLE_EQ(Runner().FrameBudgetSeconds(), Full);
}

TEST_F(FramePacing, LeftAloneLongerThePetRestsAtAQuarterRateAndATouchWakesItAtOnce) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(SettlesCalm());
    EXPECT_FALSE(Runner().Restful()) << "first the calm pace";
    // Up to three seconds more of frames at the calm pace, the creature breathing and strolling.
    const double before = Engine::Time::UnscaledTime();
    for (int i = 0; i < 240 && !Runner().Restful(); ++i) session->Run(1, CalmPace);
    ASSERT_TRUE(Runner().Restful());
    EXPECT_LE(Engine::Time::UnscaledTime() - before, 3.0 + CalmPace)
        << "four seconds after the last touch at the latest";
    EXPECT_DOUBLE_EQ(Runner().FrameBudgetSeconds(), RestfulPace);
    // Restful frames are longer frames of game time, as many seconds as the frames last.
    const double restStarted = Engine::Time::UnscaledTime();
    session->Run(15, RestfulPace);
    EXPECT_NEAR(Engine::Time::UnscaledTime() - restStarted, 1.0, 1e-9);
    EXPECT_TRUE(Runner().Restful());

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(Runner().Window().Native());
    motion.motion.x = 120;
    motion.motion.y = 420;
    SDL_PushEvent(&motion);
    session->Run(1);
    EXPECT_FALSE(Runner().Restful());
    EXPECT_DOUBLE_EQ(Runner().FrameBudgetSeconds(), Full) << "the touch's frame is at the display's rate";
    ASSERT_TRUE(SettlesCalm());
    EXPECT_DOUBLE_EQ(Runner().FrameBudgetSeconds(), CalmPace) << "and the rest starts over";
}

TEST_F(FramePacing, CalmFramesAreLongerFramesOfGameTime) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(SettlesCalm());
    // RunFrame waits out the calm budget and hands the game the real time that passed.
    Runner().RunFrame();  // the first one only measures the time since the last stepped frame
    const double before = Engine::Time::UnscaledTime();
    const int drawn = Runner().FramesDrawn();
    for (int i = 0; i < 6; ++i) Runner().RunFrame();
    const double perFrame = (Engine::Time::UnscaledTime() - before) / (Runner().FramesDrawn() - drawn);
    EXPECT_GE(perFrame, CalmPace * 0.95) << "each calm frame lasts the calm pace at least";
}

}  // namespace
}  // namespace Tovrelune::RenderTests
