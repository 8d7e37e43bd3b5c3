// One gauge of the HUD: the fill and its urgency colour, the overfeed bar, the number beside the
// name, the trend arrow, and no widget written when nothing it shows has changed.
#include "ui/StatBarView.h"

#include "core/stats/StatDefinition.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

using Tovrelune::Core::Stats::StatDefinition;
using Tovrelune::Core::Stats::StatId;
using Tovrelune::UI::StatBarView;
using Tovrelune::UI::StatTrend;

namespace {

// Paints one gauge through SetValue and reads the result back from its fill, overfeed bar, label
// and arrow. The fixture builds these widgets as children of one cell and hands them to the bar,
// so a test only has to call Paint and look. Expected colours are taken from the bar's own fields,
// compared with a small tolerance. The bar remembers what it last painted, so the order of calls
// inside a test matters.
bool SameColor(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    // The dot product is the squared distance over all four channels, alpha included, so colours
    // match when they lie less than 0.0001 apart.
    return glm::dot(d, d) < 1e-8f;
}

struct StatBar : ::testing::Test {
    StatBar() {
        Engine::Scene& scene = app.GetScene();
        Engine::GameObject& cell = scene.CreateGameObject("Gauge");
        // The scene inside app holds the components; the fixture and the bar keep plain pointers
        // to them, valid only as long as app lives.
        bar = &cell.AddComponent<StatBarView>();
        fill = &scene.CreateGameObject("Fill", &cell).AddComponent<Engine::Image>();
        overfeed = &scene.CreateGameObject("Overfeed", &cell).AddComponent<Engine::Image>();
        label = &scene.CreateGameObject("Label", &cell).AddComponent<Engine::Text>();
        arrow = &scene.CreateGameObject("Trend", &cell).AddComponent<Engine::Image>();
        bar->fill = fill;
        bar->overfeedFill = overfeed;
        bar->label = label;
        bar->trendArrow = arrow;
        need.displayName = "Satiété";
        need.isNeed = true;
        progression.id = StatId::Wisdom;
        progression.displayName = "Sagesse";
        progression.isNeed = false;
    }
    // By default full and max are both 100, which leaves no room for overfeeding, and with
    // critical at 10 the amber zone ends at 20.
    void Paint(float value, float full = 100.0f, float max = 100.0f, float critical = 10.0f,
               StatTrend trend = StatTrend::Steady) {
        bar->SetValue(need, value, full, max, critical, trend);
    }

    Engine::Application app;
    StatBarView* bar = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Image* overfeed = nullptr;
    Engine::Text* label = nullptr;
    Engine::Image* arrow = nullptr;
    StatDefinition need;
    StatDefinition progression;
};

}  // namespace

TEST_F(StatBar, OverfeedingFillsTheSecondBarWhileTheMainOneStaysFullAndTheNumberStopsAtFull) {
    Paint(120.0f, 100.0f, 150.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_TRUE(overfeed->Enabled());
    // The second bar shows the share of the range above full: (120 - 100) / (150 - 100) = 0.4.
    EXPECT_NEAR(overfeed->FillAmount(), 0.4f, 1e-6f);
    EXPECT_TRUE(SameColor(overfeed->Color(), bar->overfeed));
    EXPECT_EQ(label->GetText(), "Satiété  100\u00a0/\u00a0100");

    Paint(100.0f, 100.0f, 150.0f);
    EXPECT_FALSE(overfeed->Enabled()) << "exactly full is not overfed";

    // Here max equals full, so the overfeed range is zero wide and the share above full would be
    // 30 / 0. The bar has to stay hidden instead.
    Paint(130.0f, 100.0f, 100.0f);
    EXPECT_FALSE(overfeed->Enabled()) << "a gauge that cannot pass its full value is never overfed";
}

TEST_F(StatBar, ANeedIsRedAtItsCriticalValueAmberUpToTwiceItGreenAboveAndAProgressionGaugeHasItsOwnColour) {
    struct Case {
        float value;
        // A pointer to member names the colour field, so retinting the bar's defaults does not
        // break the cases.
        glm::vec4 StatBarView::*color;
    };
    const Case cases[] = {
        {10.0f, &StatBarView::critical},
        {20.0f, &StatBarView::warning},
        {20.5f, &StatBarView::healthy},
        {4.0f, &StatBarView::critical},
    };
    // With critical at 10, both limits belong to the more urgent colour: 10 is still red and 20
    // still amber. The last case drops from green straight to red.
    for (const Case& c : cases) {
        Paint(c.value);
        EXPECT_TRUE(SameColor(fill->Color(), bar->*c.color)) << c.value;
    }
    // The value 5 is below the critical 10 passed here, which would turn a need red; isNeed being
    // false is what keeps the progression colour.
    bar->SetValue(progression, 5.0f, 100.0f, 100.0f, 10.0f, StatTrend::Steady);
    EXPECT_TRUE(SameColor(fill->Color(), bar->progression)) << "wisdom at 5 is not in danger";
    EXPECT_EQ(label->GetText(), "Sagesse  5\u00a0/\u00a0100");
}

TEST_F(StatBar, TheNumberIsRoundedHalfToEven) {
    // Both halves are exact in a float. Rounding half up would also give 44 for 43.5, but 43 for
    // 42.5, so the first case tells the two rules apart.
    const std::pair<float, const char*> cases[] = {{42.5f, "Satiété  42\u00a0/\u00a0100"},
                                                   {43.5f, "Satiété  44\u00a0/\u00a0100"},
                                                   {0.4f, "Satiété  0\u00a0/\u00a0100"}};
    for (const auto& [value, expected] : cases) {
        Paint(value);
        EXPECT_EQ(label->GetText(), expected);
    }
}

// A first creature's gauge is full at half: the label says so beside the number.
TEST_F(StatBar, TheLabelShowsTheFullValueBesideTheNumber) {
    Paint(40.0f, 50.0f, 62.5f);
    EXPECT_EQ(label->GetText(), "Satiété  40\u00a0/\u00a050");
    Paint(55.0f, 50.0f, 62.5f);
    EXPECT_EQ(label->GetText(), "Satiété  50\u00a0/\u00a050") << "overfed: the number stops at full";
    // The value is the same 55 as before and only the ceilings move, so a label refreshed on value
    // alone would stay at 50 / 50.
    Paint(55.0f, 60.0f, 75.0f);
    EXPECT_EQ(label->GetText(), "Satiété  55\u00a0/\u00a060") << "a new ceiling is written";
}

TEST_F(StatBar, AFullValueOfZeroCountsAsAHundred) {
    // With full replaced by 100 the fill is 50 / 100 = 0.5, and 50 is no longer above full, so the
    // overfeed bar stays off.
    Paint(50.0f, 0.0f, 150.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_EQ(label->GetText(), "Satiété  50\u00a0/\u00a0100");
    EXPECT_FALSE(overfeed->Enabled());
}

TEST_F(StatBar, PaintingTheSameValuesAgainWritesNothing) {
    // Overfed and falling at once, so that this first paint uses both bars, the label and the
    // arrow.
    Paint(120.0f, 100.0f, 150.0f, 10.0f, StatTrend::Falling);
    // Marks on every widget: a second identical call must leave them all in place.
    label->SetText("mark");
    // The marks differ from what the paint wrote, 1.0 for the main fill and 0.4 for the overfeed,
    // so a rewrite would show.
    fill->SetFillAmount(0.25f);
    fill->SetColor(glm::vec4(0.0f));
    overfeed->SetFillAmount(0.25f);
    arrow->SetColor(glm::vec4(0.0f));
    Paint(120.0f, 100.0f, 150.0f, 10.0f, StatTrend::Falling);
    EXPECT_EQ(label->GetText(), "mark");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_TRUE(SameColor(fill->Color(), glm::vec4(0.0f)));
    EXPECT_FLOAT_EQ(overfeed->FillAmount(), 0.25f);
    EXPECT_TRUE(SameColor(arrow->Color(), glm::vec4(0.0f)));
}

TEST_F(StatBar, AChangeSmallerThanAFillStepKeepsTheFillAndItsColour) {
    // 20 is exactly twice the critical value, the last amber one.
    Paint(20.0f, 100.0f, 100.0f, 10.0f);
    ASSERT_TRUE(SameColor(fill->Color(), bar->warning));
    // 20.09 rounds to the same step as 20, so even though it is now above twice the critical
    // value the colour waits for the fill to move.
    Paint(20.09f, 100.0f, 100.0f, 10.0f);
    EXPECT_TRUE(SameColor(fill->Color(), bar->warning));
    // 20.2 moves the fill to a new step, 0.202, and the colour is worked out again along with it.
    Paint(20.2f, 100.0f, 100.0f, 10.0f);
    EXPECT_TRUE(SameColor(fill->Color(), bar->healthy));
    EXPECT_NEAR(fill->FillAmount(), 0.202f, 1e-6f);
}

TEST_F(StatBar, TheArrowPointsUpWhenRisingDownWhenFallingAndASteadyGaugeOnlyHidesIt) {
    Paint(50.0f, 100.0f, 100.0f, 10.0f, StatTrend::Rising);
    EXPECT_TRUE(arrow->Enabled());
    EXPECT_TRUE(SameColor(arrow->Color(), bar->risingTint));
    // The same image serves both directions, turned by -90 degrees for rising and 90 for falling.
    EXPECT_FLOAT_EQ(arrow->Rect().rotation, -90.0f);

    Paint(50.0f, 100.0f, 100.0f, 10.0f, StatTrend::Falling);
    EXPECT_TRUE(arrow->Enabled());
    EXPECT_TRUE(SameColor(arrow->Color(), bar->fallingTint));
    EXPECT_FLOAT_EQ(arrow->Rect().rotation, 90.0f);

    Paint(50.0f, 100.0f, 100.0f, 10.0f, StatTrend::Steady);
    EXPECT_FALSE(arrow->Enabled());
    EXPECT_TRUE(SameColor(arrow->Color(), bar->fallingTint)) << "hiding does not repaint";
    EXPECT_FLOAT_EQ(arrow->Rect().rotation, 90.0f);
}
