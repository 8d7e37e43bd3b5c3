// Every form of the evolution table asleep in the assembled room, at its natural size and at the
// largest a creature can inherit, lying in bed in the sleep pose: no point of any drawn part of one
// (crest, crown, ears, horns, ribbons, feet, tail) is inside the headboard or the footboard or out
// behind them. Each mesh's vertices are carried into the board's own space,
// where the board is the box of its size.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionTable.h"
#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "engine/animation/Animator.h"
#include "gameplay/staging/CreatureAnimation.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace AppTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;

struct Form {
    EvolutionStage stage;
    Lineage lineage;
    std::string formId;
};

// Each form the table leads to at its stage, and each grown one also as an Elder.
std::vector<Form> EveryForm(const Tovrelune::Core::Creature::EvolutionTable& table) {
    std::vector<Form> forms;
    for (const auto& rule : table.rules) {
        forms.push_back({rule.stage, rule.lineage, rule.resultFormId});
        if (rule.stage == EvolutionStage::Adult)
            forms.push_back({EvolutionStage::Elder, rule.lineage, rule.resultFormId});
    }
    return forms;
}

// The sizes a creature may inherit: the natural one and the largest.
constexpr float InheritedSizes[] = {1.0f, 1.35f};

// A round head resting against the board presses into its face by no more than this (units).
constexpr float RestingPress = 0.02f;

class SleepingFormsInBed : public HeadlessGame {
protected:
    Engine::GameObject* BedEnd(const char* name) {
        Engine::GameObject* bed = &steps.room.bedSlot->GetGameObject();
        while (bed->Parent() != nullptr && bed->FindDescendant(name) == nullptr) bed = bed->Parent();
        return bed->FindDescendant(name);
    }

    void Wear(const Form& form, float size) {
        auto& state = *objects.controller->State();
        state.genetics.size = size;
        state.stage = form.stage;
        state.lineage = form.lineage;
        state.speciesId = form.formId;
        state.SyncAppearance();
        state.asleep = true;
        objects.controller->NotifyChanged();
    }
};

TEST_F(SleepingFormsInBed, EveryFormLiesClearOfBothEndsOfTheBedWhileItSleeps) {
    Launch(March10(14h));
    objects.controller->SetEnabled(false);  // asleep as the test says, whatever the hour
    struct End {
        const char* name;
        Engine::Bounds box;  // in the board's own space
        glm::mat4 toBoard;
        float inside;  // +1 or -1: the side of the board the mattress is on, along its x
    };
    std::vector<End> ends;
    for (const char* name : {"headboard", "footboard"}) {
        const Engine::GameObject* board = BedEnd(name);
        ASSERT_NE(board, nullptr) << "the bed has a " << name;
        const Engine::MeshRenderer* boardMesh = board->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(boardMesh, nullptr);
        const glm::mat4 toBoard = board->GetTransform().WorldToLocalMatrix();
        const float side = glm::vec3(toBoard * glm::vec4(steps.room.bedSlot->Position(), 1.0f)).x > 0.0f ? 1.0f : -1.0f;
        ends.push_back({name, boardMesh->mesh->LocalBounds(), toBoard, side});
    }

    ASSERT_NE(objects.controller->evolutionTable, nullptr);
    const std::vector<Form> forms = EveryForm(*objects.controller->evolutionTable);
    ASSERT_GE(forms.size(), 20u) << "the shipped table";
    // Size by size: a form changed rebuilds the model, a size alone would not.
    std::vector<std::pair<Form, float>> sleepers;
    for (const float size : InheritedSizes) {
        for (const Form& form : forms) sleepers.emplace_back(form, size);
    }
    for (const auto& [form, size] : sleepers) {
        const std::string name =
            Tovrelune::Core::Creature::ToString(form.stage) + " " + form.formId + " of size " + std::to_string(size);
        Wear(form, size);
        app->StepFor(2.5);
        ASSERT_EQ(steps.creature.bedRest->CurrentPhase(), Tovrelune::Gameplay::CreatureBedRest::Phase::InBed) << name;
        const Engine::Animator* animator = objects.visualizer->CurrentAnimator();
        ASSERT_NE(animator, nullptr) << name;
        ASSERT_EQ(animator->CurrentStateName(), Tovrelune::Gameplay::CreatureAnimation::SleepState) << name;
        ASSERT_FALSE(animator->IsInTransition()) << name;

        std::vector<Engine::MeshRenderer*> renderers;
        objects.visualizer->CurrentModel()->GetComponentsInChildren(renderers);
        ASSERT_FALSE(renderers.empty()) << name;
        for (const Engine::MeshRenderer* renderer : renderers) {
            if (!renderer->IsDrawn()) continue;
            for (const End& end : ends) {
                const glm::mat4 toBoardSpace = end.toBoard * renderer->GetTransform().LocalToWorldMatrix();
                // How far the part goes past the board's face on the mattress side, where it is
                // in front of the board (not over it nor beside it).
                const float face = end.inside > 0.0f ? end.box.Max().x : end.box.Min().x;
                float deepest = -1.0f;
                for (const glm::vec3& vertex : renderer->mesh->Positions()) {
                    const glm::vec3 at = glm::vec3(toBoardSpace * glm::vec4(vertex, 1.0f));
                    const bool facing = at.y > end.box.Min().y && at.y < end.box.Max().y && at.z > end.box.Min().z &&
                                        at.z < end.box.Max().z;
                    if (facing) deepest = std::max(deepest, end.inside * (face - at.x));
                }
                EXPECT_LE(deepest, RestingPress) << name << ": " << renderer->GetGameObject().Name() << " goes "
                                                 << deepest << " into the " << end.name;
            }
        }
    }

    // The last sleeper, one of the largest, was drawn smaller to fit; awake, it walks home at its
    // own size.
    Engine::Transform& sleeper = steps.creature.bedRest->GetTransform();
    EXPECT_LT(sleeper.LocalScale().x, 1.0f);
    objects.controller->State()->asleep = false;
    objects.controller->NotifyChanged();
    app->StepFor(4.0);
    EXPECT_EQ(steps.creature.bedRest->CurrentPhase(), Tovrelune::Gameplay::CreatureBedRest::Phase::Home);
    EXPECT_EQ(sleeper.LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace AppTests
