// The bag in the assembled game: a named baby at home, the bag opened from the HUD, every item of
// the shipped catalogue given from it, and the taps on the bag that must stay on the bag.
#include "AssembledGame.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Stats::StatId;

class BagAndRoom : public AssembledGame {
protected:
    // A named baby, awake, its tutorial seen, last played a moment ago: no prompt stands in the way.
    void StartWithBaby() {
        SaveBaby(Afternoon);
        LaunchAndWait();
        PassTitle();
        Frames(0.5);
        ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    }

    Engine::GameObject* Widget(std::string_view path) { return InterfaceProbe::Find(Scene(), path); }

    // Stands the creature where the ray through this screen point meets it: on the floor, at the
    // point whose height along the ray is that of the middle of its body.
    void StandCreatureUnder(glm::vec2 screen) {
        const Engine::Camera* camera = Engine::Camera::Main(Scene());
        ASSERT_NE(camera, nullptr);
        steps.creature.wander->SetEnabled(false);  // it stays where it is put
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        const float bodyHeight = 0.25f;
        ASSERT_LT(ray.direction.y, 0.0f);
        const float along = (bodyHeight - ray.origin.y) / ray.direction.y;
        glm::vec3 spot = ray.origin + ray.direction * along;
        spot.y = 0.0f;
        steps.creature.root->GetTransform().SetPosition(spot);
        Frame();
        steps.creature.touch->FitTouchArea();
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast(Scene(), ray, hit, 30.0f, steps.creature.taps->mask));
        ASSERT_NE(hit.GetGameObject()->GetComponentInParent<Tovrelune::Gameplay::CreatureTouch>(), nullptr)
            << "the creature is right behind that point, under " << hit.GetGameObject()->Name();
    }
};

// A quick tap on "Fermer" (pressed and released within one frame, as a finger does) closes the bag
// and nothing else: the creature behind the button neither answers nor counts a caress.
TEST_F(BagAndRoom, ClosingTheBagOverTheCreatureLeavesTheRoomAlone) {
    StartWithBaby();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
    ASSERT_TRUE(bag->IsOpen());
    Engine::GameObject* close = Widget("FeedPanelView/Panel/Card/Close");
    ASSERT_NE(close, nullptr);
    Frames(0.5);  // the card has grown to its place
    const glm::vec2 centre = InterfaceProbe::CenterOf(*close);
    StandCreatureUnder(centre);

    CreatureState& state = *controller->State();
    state.Set(StatId::Happiness, 30.0f);
    spoken.clear();
    Engine::Input::InjectTap(centre);
    Frame();
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_TRUE(spoken.empty()) << spoken.front();
    EXPECT_FALSE(steps.creature.body->IsPunching());
    EXPECT_NEAR(state.Get(StatId::Happiness), 30.0f, 0.01f) << "no caress counted";

    // The same tap with the bag shut reaches the creature.
    Frames(1.0);
    Engine::Input::InjectTap(centre);
    Frame();
    EXPECT_EQ(spoken.size(), 1u);
    EXPECT_TRUE(steps.creature.body->IsPunching());
}

}  // namespace
}  // namespace PlaythroughTests
