// The creature's mess: one puddle however many accidents, until a care action that truly cleans;
// the knocked-over food exactly as long as the mischief is pending, none when there is nothing to
// knock over.
#include "LivingCreatureFixture.h"

#include "gameplay/care/CareAction.h"
#include "gameplay/staging/RoomMessView.h"

#include "engine/physics/Collider.h"
#include "support/EventTestSeam.h"

#include <gmock/gmock.h>

namespace StagingTests {
namespace {

using Tovrelune::Core::Creature::SimulationReport;
using Tovrelune::Gameplay::CareAction;
using Tovrelune::Gameplay::RoomMessView;

// The tests raise the controller's events themselves instead of waiting for the simulation to
// cause an accident or a mischief. The view reacts to those events and to the creature's state,
// and the two can be made to disagree on purpose.
class RoomMess : public LivingCreature {
protected:
    RoomMess() {
        Engine::GameObject& spot = app.GetScene().CreateGameObject("messArea");
        spot.GetTransform().SetPosition({0.5f, 0.0f, 0.5f});
        Engine::GameObject& holder = app.GetScene().CreateGameObject("Mess");
        holder.SetActive(false);  // wired before it listens
        mess = &holder.AddComponent<RoomMessView>();
        mess->creature = controller;
        mess->area = spot.GetTransform();
        // A single prop leaves no choice of model.
        mess->mischiefProps = {ParseModel(
            R"({"name": "Miette", "root": {"name": "Miette", "mesh": {"kind": "sphere", "radius": 0.05}}})")};
        holder.SetActive(true);
    }
    // Only the report carries the flags: the creature's state is left untouched, so a reported
    // mischief is not yet a pending one.
    void Tick(bool relief, bool mischief) {
        SimulationReport report;
        report.ReliefHappened = relief;
        report.MischiefStarted = mischief;
        Engine::EventTestSeam::Raise(controller.Ticked, report);
    }
    // The effects keep the order they are given in, which the last action of the puddle test
    // relies on.
    static CareAction Action(std::vector<std::pair<StatId, float>> effects) {
        CareAction action;
        for (const auto& [stat, amount] : effects) action.effects.push_back({stat, amount});
        return action;
    }

    RoomMessView* mess = nullptr;
};

TEST_F(RoomMess, OnePuddleStaysUntilACareActionRaisesHygiene) {
    Awake();
    Tick(true, false);
    Engine::GameObject* puddle = mess->Puddle();
    ASSERT_NE(puddle, nullptr);
    EXPECT_EQ(puddle->Name(), "Mess_Puddle");
    EXPECT_EQ(puddle->GetComponent<Engine::Collider>(), nullptr) << "taps pass through it";
    const glm::vec3 spot = puddle->GetTransform().Position();
    // Distance is measured on the floor plane, so the view may scatter the puddle up to 0.55
    // around the area's centre.
    EXPECT_LE(glm::distance(glm::vec2(spot.x, spot.z), glm::vec2(0.5f, 0.5f)), 0.55f + 1e-5f);
    EXPECT_NEAR(spot.y, 0.005f, 1e-6f);
    EXPECT_NEAR(puddle->GetTransform().LocalScale().x, 0.32f, 1e-6f);

    // The same object at the same position shows that a second accident neither adds a puddle nor
    // moves the first.
    Tick(true, false);
    EXPECT_EQ(mess->Puddle(), puddle) << "one puddle, at the first spot";
    EXPECT_EQ(puddle->GetTransform().Position(), spot);

    // Naming hygiene is not enough: an amount of 0, and the -5 after it, must leave the puddle.
    Engine::EventTestSeam::Raise(controller.ActionApplied,
                                 Action({{StatId::Happiness, 20.0f}, {StatId::Hygiene, 0.0f}}));
    Engine::EventTestSeam::Raise(controller.ActionApplied, Action({{StatId::Hygiene, -5.0f}}));
    EXPECT_EQ(mess->Puddle(), puddle) << "nothing that cleans";
    Engine::EventTestSeam::Raise(controller.ActionApplied,
                                 Action({{StatId::Happiness, 5.0f}, {StatId::Hygiene, 30.0f}}));
    EXPECT_EQ(mess->Puddle(), nullptr) << "a second effect that cleans is enough";
}

TEST_F(RoomMess, TheKnockedOverFoodFollowsThePendingMischief) {
    auto& state = Awake();
    controller.SetEnabled(false);
    Tick(false, true);
    Engine::GameObject* knocked = mess->MischiefObject();
    ASSERT_NE(knocked, nullptr);
    EXPECT_EQ(knocked->Name(), "Mess_Mischief");
    EXPECT_NEAR(knocked->GetTransform().LocalScale().x, 1.4f, 1e-6f);
    // The y of the turned up vector is the cosine of the tilt: 0.5 at 60 degrees, 0 at 90 and -0.5
    // at 120, so its size stays under 0.51 over the whole range.
    const glm::vec3 up = knocked->GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_LT(std::abs(up.y), 0.51f) << "tilted 60 to 120 degrees: lying on its side";

    // The tick showed the object at once, but the pending hours were never set. A change notice
    // makes the view follow the state again, so the object goes.
    controller.NotifyChanged();
    EXPECT_EQ(mess->MischiefObject(), nullptr) << "the state has no mischief pending: it goes";
    // Writing the field tells nobody; the view catches up at the notice that follows, here without
    // any tick reporting a mischief.
    state.mischiefHoursRemaining = 1.5f;
    controller.NotifyChanged();
    ASSERT_NE(mess->MischiefObject(), nullptr) << "a pending mischief shows one";
    state.ClearMischief();
    controller.NotifyChanged();
    EXPECT_EQ(mess->MischiefObject(), nullptr);

    mess->mischiefProps.clear();
    state.mischiefHoursRemaining = 1.5f;
    // Both ways to show the object are tried with no props left, the reported mischief and the
    // change notice. The mischief itself stays pending in the state.
    Tick(false, true);
    controller.NotifyChanged();
    EXPECT_EQ(mess->MischiefObject(), nullptr) << "nothing to knock over";
    EXPECT_TRUE(state.HasMischief());
}

}  // namespace
}  // namespace StagingTests
