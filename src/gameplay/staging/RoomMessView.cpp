// Showing and clearing the puddle and the knocked-over food.
#include "gameplay/staging/RoomMessView.h"

#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::Gameplay {

namespace {

// Puts two kinds of trace on the floor and clears them, driven by the creature controller's
// events. A tick report can start either one. The puddle then goes with an action that raises
// hygiene, while the knocked-over food is checked against the state's remaining mischief hours at
// each change. The references to the shown objects keep a second trace of the same kind from
// appearing.
constexpr float PuddleLift = 0.005f;
constexpr float PuddleThickness = 0.004f;
// Lower limits for the editor's values, so that zero or a negative number cannot flatten or mirror
// the object.
constexpr float MinimumPropScale = 0.01f;
constexpr float MinimumPuddleRadius = 0.01f;

}  // namespace

// The controller is looked up only here, so one assigned later is not heard until the component is
// enabled again.
void RoomMessView::OnEnable() {
    CreatureController* controller = creature.Get();
    if (controller == nullptr) return;
    _onTicked =
        controller->Ticked.Subscribe([this](const Core::Creature::SimulationReport& report) { OnTicked(report); });
    _onChanged = controller->Changed.Subscribe([this] { OnChanged(); });
    _onActionApplied =
        controller->ActionApplied.Subscribe([this](const CareAction& action) { OnActionApplied(action); });
}

// The handlers capture this object, so they must be dropped when it stops listening. Traces
// already shown stay on the floor.
void RoomMessView::OnDisable() {
    _onTicked.Reset();
    _onChanged.Reset();
    _onActionApplied.Reset();
}

// The traces are objects of the scene, not parented to this one here, so they are removed
// explicitly.
void RoomMessView::OnDestroy() {
    RemovePuddle();
    RemoveMischief();
    _runtimePuddleMaterial.reset();
}

glm::vec3 RoomMessView::RandomSpot() const {
    const glm::vec3 centre = area ? area->Position() : GetTransform().Position();
    // Uniform over the disc: the radius goes as the square root of a uniform draw.
    const float radius = std::max(0.0f, spreadRadius) * std::sqrt(Engine::Random::Value());
    const float angle = Engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return centre + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
}

void RoomMessView::OnTicked(const Core::Creature::SimulationReport& report) {
    if (report.ReliefHappened) ShowPuddle();
    if (report.MischiefStarted) ShowMischief();
}

void RoomMessView::OnChanged() {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    // Without a state there is nothing to compare with, so the traces are left as they are.
    if (state == nullptr) return;
    if (state->mischiefHoursRemaining > 0.0f) {
        // This also brings the food back when a loaded state already has a mischief pending. If an
        // empty entry was drawn, the next change draws again.
        if (!_mischief) ShowMischief();
    } else if (_mischief) {
        RemoveMischief();
    }
}

void RoomMessView::OnActionApplied(const CareAction& action) {
    for (const StatEffect& effect : action.effects) {
        // One positive hygiene effect is enough; a zero or negative one leaves the puddle.
        if (effect.stat == Core::Stats::StatId::Hygiene && effect.amount > 0.0f) {
            RemovePuddle();
            return;
        }
    }
}

void RoomMessView::ShowPuddle() {
    if (_puddle) return;
    Engine::GameObject& puddle = Engine::CreatePrimitive(GetScene(), Engine::PrimitiveType::Cylinder);
    puddle.SetName("Mess_Puddle");
    // Without a collider the puddle cannot stop a touch ray or a rolling ball.
    if (Engine::Collider* collider = puddle.GetComponent<Engine::Collider>()) collider->Destroy();
    const float radius = std::max(MinimumPuddleRadius, puddleRadius);
    // The lift keeps the thin disc out of the floor's own plane, where the two surfaces would
    // flicker.
    puddle.GetTransform().SetPosition(RandomSpot() + glm::vec3(0.0f, PuddleLift, 0.0f));
    // The scale across is a diameter: a radius of 0.16 gives 0.32.
    puddle.GetTransform().SetLocalScale({2.0f * radius, PuddleThickness, 2.0f * radius});
    if (auto* renderer = puddle.GetComponent<Engine::MeshRenderer>()) {
        if (puddleMaterial) {
            renderer->sharedMaterial = puddleMaterial;
        } else {
            if (!_runtimePuddleMaterial) {
                // A copy is coloured, because changing the shared material would tint everything
                // else that uses it. It is kept for later puddles, so a new puddleColor has no
                // effect once it exists.
                _runtimePuddleMaterial =
                    renderer->sharedMaterial
                        ? std::make_shared<Engine::Material>(*renderer->sharedMaterial)
                        : std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "Mess_Puddle");
                _runtimePuddleMaterial->SetColor(puddleColor);
            }
            renderer->sharedMaterial = _runtimePuddleMaterial;
        }
        renderer->castShadows = false;
    }
    _puddle = puddle;
}

void RoomMessView::ShowMischief() {
    if (_mischief || mischiefProps.empty()) return;
    const auto& pick =
        mischiefProps[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(mischiefProps.size())))];
    if (!pick) return;
    const glm::vec3 spot = RandomSpot();
    // Ninety degrees would be flat on its side; the range varies that by thirty either way.
    const float tilt = Engine::Random::Range(60.0f, 120.0f);
    const float heading = Engine::Random::Range(0.0f, 360.0f);
    Engine::GameObject& knocked = pick->Instantiate(GetScene());
    knocked.SetName("Mess_Mischief");
    Engine::Transform& transform = knocked.GetTransform();
    transform.SetPosition(spot);
    // The right-hand turn applies first: the food is tipped over, then swung around the vertical.
    transform.SetRotation(Engine::Math::AngleAxis(heading, {0.0f, 1.0f, 0.0f}) *
                          Engine::Math::AngleAxis(tilt, {1.0f, 0.0f, 0.0f}));
    transform.SetLocalScale(glm::vec3(std::max(MinimumPropScale, propScale)));
    _mischief = knocked;
}

void RoomMessView::RemovePuddle() {
    if (Engine::GameObject* puddle = _puddle.Get()) puddle->Destroy();
    // Emptying the reference at once lets the next ShowPuddle place a new one.
    _puddle.Reset();
}

void RoomMessView::RemoveMischief() {
    if (Engine::GameObject* knocked = _mischief.Get()) knocked->Destroy();
    _mischief.Reset();
}

}  // namespace Tovrelune::Gameplay
