// One prompt at a time, in the fixed order of their turns, whatever order they asked in; and, in
// the assembled panels, the recap, the hatching and the name one after the other.
#include "PanelScene.h"

#include "foundations/clock/OfflineResult.h"
#include "core/creature/SimulationReport.h"
#include "gameplay/services/PromptOrder.h"
#include "ui/EvolutionMomentView.h"

#include <vector>

namespace PanelTests {
namespace {

using Tovrelune::Gameplay::PromptOrder;
using Tovrelune::Gameplay::PromptTurn;

// Three stand-in prompts that show when asked and hide when the test says.
class PromptOrderRules : public ::testing::Test {
protected:
    PromptOrderRules() : order(app.GetScene().CreateGameObject("Prompts").AddComponent<PromptOrder>()) {
        for (PromptTurn turn : {PromptTurn::Recap, PromptTurn::Naming, PromptTurn::Tutorial}) {
            order.Join(turn, [this, turn] { return up[turn]; });
        }
    }

    std::function<bool()> Shows(PromptTurn turn) {
        return [this, turn] {
            up[turn] = true;
            shown.push_back(turn);
            return true;
        };
    }

    Engine::Application app;
    PromptOrder& order;
    std::map<PromptTurn, bool> up;
    std::vector<PromptTurn> shown;
};

TEST_F(PromptOrderRules, ServesOneAtATimeByTurnNotByTheOrderOfAsking) {
    order.Request(PromptTurn::Tutorial, Shows(PromptTurn::Tutorial));
    EXPECT_EQ(shown, std::vector<PromptTurn>{PromptTurn::Tutorial}) << "a free screen is taken at once";

    order.Request(PromptTurn::Naming, Shows(PromptTurn::Naming));
    order.Request(PromptTurn::Recap, Shows(PromptTurn::Recap));
    app.Step(1.0 / 60.0);
    EXPECT_EQ(shown.size(), 1u) << "nothing is stacked over the deck";

    up[PromptTurn::Tutorial] = false;
    app.Step(1.0 / 60.0);
    EXPECT_EQ(shown.back(), PromptTurn::Recap) << "the earlier turn first, though it asked last";
    EXPECT_TRUE(order.IsWaiting(PromptTurn::Naming));
    EXPECT_FALSE(order.MayShow(PromptTurn::Naming));

    up[PromptTurn::Recap] = false;
    EXPECT_FALSE(order.MayShow(PromptTurn::Tutorial)) << "a later turn may not jump the one waiting";
    app.Step(1.0 / 60.0);
    EXPECT_EQ(shown, (std::vector<PromptTurn>{PromptTurn::Tutorial, PromptTurn::Recap, PromptTurn::Naming}));
}

TEST_F(PromptOrderRules, APromptWithNothingLeftToShowPassesItsTurnAndAWithdrawnOneIsSkipped) {
    up[PromptTurn::Tutorial] = true;
    order.Request(PromptTurn::Recap, [] { return false; });
    order.Request(PromptTurn::Naming, Shows(PromptTurn::Naming));
    order.Request(PromptTurn::Tutorial, Shows(PromptTurn::Tutorial));
    order.Withdraw(PromptTurn::Naming);
    up[PromptTurn::Tutorial] = false;
    app.Step(1.0 / 60.0);
    EXPECT_EQ(shown, std::vector<PromptTurn>{PromptTurn::Tutorial}) << "the declined recap let the next one through";
    EXPECT_FALSE(order.IsWaiting(PromptTurn::Naming));

    // A prompt that leaves the order no longer holds the screen nor waits.
    order.Request(PromptTurn::Naming, Shows(PromptTurn::Naming));
    order.Leave(PromptTurn::Tutorial);
    order.Leave(PromptTurn::Naming);
    EXPECT_TRUE(order.IsScreenFree());
    EXPECT_FALSE(order.IsWaiting(PromptTurn::Naming));
}

class MomentsInTurn : public PanelScene {};

// An egg due to hatch on the return: the recap is read first (the egg still broods in it), then the
// egg hatches with the screen free, and the name is asked only once the new creature has been seen.
TEST_F(MomentsInTurn, RecapThenHatchingThenName) {
    LaunchAndWait();
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    views.tutorial->Finish();
    Frame();
    app->Quit();
    device.SetDeviceUtcNow(OnDisk().LastSeenUtc() + 3h);
    LaunchAndWait();
    controller->State()->stageHours = 1.0;  // due, as if the absence had brooded it out
    PassTitle();
    ASSERT_TRUE(views.recap->IsOpen());
    EXPECT_TRUE(Shows("L’œuf couve toujours."));
    Frames(2.0);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg) << "nothing hatches behind the recap";
    EXPECT_FALSE(evolution->IsTransforming());

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "AbsenceRecapView/Panel/Card/Dismiss"), TapResult::Tapped);
    Frame();
    EXPECT_TRUE(evolution->IsTransforming());
    // The moment: the burst opens on the hatchling and its form's name comes up; the name is asked
    // only once all of it has been seen.
    bool sawTheMoment = false;
    bool namingOverTheMoment = false;
    for (int frame = 0; frame < 600 && !views.naming->IsOpen(); ++frame) {
        Frame();
        if (views.moment->IsOpen() && Shows("Éclosion\u202f!") && Shows("Flammèche")) sawTheMoment = true;
        namingOverTheMoment =
            namingOverTheMoment || (views.naming->IsOpen() && (evolution->IsTransforming() || views.moment->IsOpen()));
    }
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Baby);
    EXPECT_TRUE(sawTheMoment);
    EXPECT_FALSE(namingOverTheMoment) << "the name waits until the hatchling has been seen";
    EXPECT_TRUE(views.naming->IsOpen());
}

// The burst grows and fades out within its time; the name stays a little longer. The wording
// tells a hatching, a new look and a look kept apart.
TEST_F(MomentsInTurn, TheBurstOpensAndFadesAndTheCardNamesTheNewForm) {
    using Tovrelune::UI::EvolutionMomentView;
    EXPECT_EQ(EvolutionMomentView::Headline({EvolutionStage::Baby, "flammeche", "Flammèche", true, true}),
              "Éclosion\u202f!");
    EXPECT_EQ(EvolutionMomentView::Headline({EvolutionStage::Adult, "phenix", "Phénix", false, true}),
              "Évolution\u202f!");
    EXPECT_EQ(EvolutionMomentView::Name({EvolutionStage::Adult, "phenix", "Phénix", false, true}), "Phénix");
    EXPECT_EQ(EvolutionMomentView::Headline({EvolutionStage::Adult, "phenix", "Phénix", false, false}),
              "Elle a grandi\u202f!");
    EXPECT_EQ(EvolutionMomentView::Name({EvolutionStage::Adult, "phenix", "Phénix", false, false}), "Adulte")
        << "the look kept, the stage is what changed";
    EXPECT_EQ(EvolutionMomentView::Name({EvolutionStage::Teen, "x", "", false, true}), "Ado");

    LaunchAndWait();
    EvolutionMomentView& moment = *views.moment;
    moment.Show({EvolutionStage::Adult, "phenix", "Phénix", false, true});
    auto* burst = InterfaceProbe::FindWidget<Engine::Image>(Scene(), "EvolutionMomentView/Panel/Burst", true);
    ASSERT_NE(burst, nullptr);
    Frame();
    const float early = burst->Rect().localScale.x;
    const float earlyAlpha = burst->Color().a;
    Frames(0.6);
    EXPECT_GT(burst->Rect().localScale.x, early) << "it opens";
    EXPECT_LT(burst->Color().a, earlyAlpha) << "and fades";
    Frames(0.6);
    EXPECT_FALSE(burst->GetGameObject().ActiveSelf()) << "gone after its time";
    EXPECT_TRUE(moment.IsOpen());
    EXPECT_EQ(TextOf("EvolutionMomentView/Panel/Card/Name"), "Phénix");
    EXPECT_TRUE(views.order->IsOnScreen(Tovrelune::Gameplay::PromptTurn::NewLook))
        << "nothing else comes while the name is up";
    Frames(2.0);
    EXPECT_FALSE(moment.IsOpen());
    EXPECT_FALSE(views.order->IsOnScreen(Tovrelune::Gameplay::PromptTurn::NewLook));
}

}  // namespace
}  // namespace PanelTests
