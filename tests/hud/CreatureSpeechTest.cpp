// The creature's speech bubble: where a line starts, how it rises and fades, how a new line
// replaces the old, and what makes the creature speak.
#include "HudScene.h"

#include "gameplay/care/CareAction.h"
#include "gameplay/care/ShopItem.h"
#include "gameplay/staging/CreatureSpeech.h"

#include "engine/render/Camera.h"
#include "support/EventTestSeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace HudTests;
using Tovrelune::Gameplay::CareAction;
using Tovrelune::Gameplay::CareRefusal;
using Tovrelune::Gameplay::CreatureSpeech;
using Tovrelune::Gameplay::ShopItem;

namespace {

// Makes the creature speak, either directly or by raising the controller's events, then ages the
// line frame by frame and reads the bubble's text, position and opacity. A line lives 1.8 s,
// climbs 90 canvas units over that time and fades during the last 35 % of it. Expected rebuilds
// the position from the line's starting point, so the tests stay right whatever the camera and the
// canvas scale are.
struct Speech : HudScene {
    CreatureSpeech& Bubble() { return *parts.speech; }
    Engine::Text& Label() { return *Widget<Engine::Text>("Speech/Bubble"); }
    bool Showing() { return IsShown("Speech/Bubble"); }
    // Gives an empty string when the bubble is hidden, so a line that ended and one never said
    // read the same.
    std::string Line() { return Showing() ? Label().GetText() : std::string(); }
    glm::vec2 Position() { return Label().Rect().anchoredPosition; }
    glm::vec2 Expected(float risen) {
        const glm::vec3 screen = Engine::Camera::Main(*scene)->WorldToScreenPoint(Bubble().Origin());
        // The camera answers in screen pixels, which the scale factor turns into canvas units; the
        // rise is added after the division because it is already in those units.
        return {screen.x / canvas->ScaleFactor(), screen.y / canvas->ScaleFactor() + risen};
    }
};

}  // namespace

TEST_F(Speech, ALineStartsAboveTheCreaturesBodyRisesAndFadesOutAfterItsTime) {
    Launch(Baby());
    EXPECT_FALSE(Showing()) << "nothing is said at first";
    Bubble().Say("Coucou\u202f!");
    EXPECT_TRUE(Shows("Coucou\u202f!"));
    // The body is a 0.8-high box standing on the floor: the line starts 0.12 above its top.
    EXPECT_NEAR(Bubble().Origin().y, 0.92f, 1e-4f);
    EXPECT_NEAR(Bubble().Origin().x, 0.0f, 1e-4f);

    // Half of 1.8 s gives half of the 90-unit climb, the 45 passed to Expected.
    Frames(90, 0.01);  // 0.9 s: half-way
    EXPECT_NEAR(Position().x, Expected(45.0f).x, 0.01f);
    EXPECT_NEAR(Position().y, Expected(45.0f).y, 0.01f);
    // Fading starts at 65 % of the life, 1.17 s, so this stops one frame short of it.
    Frames(26, 0.01);  // 1.16 s: still fully opaque
    EXPECT_FLOAT_EQ(Label().Color().a, 1.0f);
    Frames(34, 0.01);  // 1.5 s
    // One sixth of the life remains, and divided by the 0.35 of the fade it gives an opacity of
    // about 0.476.
    EXPECT_NEAR(Label().Color().a, (1.0f - 1.5f / 1.8f) / 0.35f, 1e-3f);
    Frames(31, 0.01);  // 1.8 s and a little
    EXPECT_FALSE(Showing());
    // An elapsed time of -1 marks that no line is running.
    EXPECT_FLOAT_EQ(Bubble().Elapsed(), -1.0f);
}

TEST_F(Speech, ASecondLineHalfWayReplacesTheFirstFromItsStartingHeightAndFullyOpaque) {
    Launch(Baby());
    Bubble().Say("Premier");
    // At 1.5 s the first line is already fading, so full opacity afterwards can only come from the
    // restart.
    Frames(150, 0.01);
    ASSERT_LT(Label().Color().a, 1.0f);
    Bubble().Say("Second");
    Frames(1, 0.001);
    EXPECT_EQ(Line(), "Second");
    EXPECT_FLOAT_EQ(Label().Color().a, 1.0f);
    // One millisecond into the new line the climb is 0.05 units, far from the 75 the first had
    // reached.
    EXPECT_NEAR(Position().y, Expected(0.001f / 1.8f * 90.0f).y, 0.01f);
}

TEST_F(Speech, TheCreatureAnswersRefusalsMischiefAndAccidents) {
    Launch(Baby());
    const CareAction& wash = *content.Action("laver");
    // A copy, so that emptying its answer leaves the shared action intact.
    CareAction quiet = wash;
    quiet.refusalWhenFull.clear();
    ShopItem apple;
    // Runs 2 s, longer than a line lives, before raising the event: an answer left from the
    // previous check can't be mistaken for a new one. The line is read right after the event, with
    // no frame between.
    auto heard = [&](auto raise) {
        Bubble().Say("");
        Frames(200, 0.01);  // let any line go
        raise();
        return Line();
    };
    Tovrelune::Core::Creature::SimulationReport both;
    both.MischiefStarted = true;
    both.ReliefHappened = true;
    Tovrelune::Core::Creature::SimulationReport accident;
    accident.ReliefHappened = true;

    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->ActionRefused, wash, CareRefusal::Full); }),
              wash.refusalWhenFull);
    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->ActionRefused, quiet, CareRefusal::Full); }), "")
        << "nothing to say";
    const std::string disobeyed =
        heard([&] { Engine::EventTestSeam::Raise(controller->ActionRefused, wash, CareRefusal::Disobeyed); });
    // Several lines can answer a disobedience, so the check is that the one said belongs to the
    // list.
    EXPECT_NE(std::find(CreatureSpeech::DisobedienceLines.begin(), CreatureSpeech::DisobedienceLines.end(), disobeyed),
              CreatureSpeech::DisobedienceLines.end())
        << disobeyed;
    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->ItemRefused, apple, CareRefusal::Full); }),
              "Je n’ai plus faim\u202f!");
    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->ItemRefused, apple, CareRefusal::TooTired); }),
              "Trop fatiguée...");
    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->ItemRefused, apple, CareRefusal::Asleep); }),
              "Zzz...");
    // A creature that is gone says nothing, even when offered an item.
    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->ItemRefused, apple, CareRefusal::Gone); }), "");
    const std::string mischief = heard([&] { Engine::EventTestSeam::Raise(controller->Ticked, both); });
    EXPECT_NE(std::find(CreatureSpeech::MischiefLines.begin(), CreatureSpeech::MischiefLines.end(), mischief),
              CreatureSpeech::MischiefLines.end())
        << "a mischief outranks the accident: " << mischief;
    EXPECT_EQ(heard([&] { Engine::EventTestSeam::Raise(controller->Ticked, accident); }), "Oups...");
    EXPECT_EQ(heard([&] { controller->Say("Miam\u202f!"); }), "Miam\u202f!");
}

TEST_F(Speech, ALineBehindTheCameraIsNotDrawnButStillRunsOut) {
    Launch(Baby());
    creatureRoot->GetTransform().SetPosition({0.0f, 0.0f, -8.0f});  // behind the camera at z = -4
    Bubble().Say("Où es-tu ?");
    // The label is switched off when the bubble is placed, which takes a frame after Say.
    Frames(1);
    EXPECT_FALSE(Label().Enabled());
    EXPECT_FALSE(Shows("Où es-tu ?"));
    // 2.4 s, more than a line's life: its time runs even while it isn't drawn.
    Frames(120, 0.02);
    EXPECT_FALSE(Showing());
}

TEST_F(Speech, WithoutAnAnchorALineStillGoesAwayInTime) {
    Launch(Baby());
    Bubble().anchor = nullptr;
    Bubble().Say("Hop");
    // With no body to measure, the origin falls back to the world's zero point.
    EXPECT_EQ(Bubble().Origin(), glm::vec3(0.0f));
    Frames(100, 0.02);
    EXPECT_FALSE(Showing());
}
