// From a press on the screen to the creature or the object under it.
#include "gameplay/staging/PropTouchController.h"

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureTouch.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

constexpr const char* SleepyLine = "Zzz...";
constexpr float ShortestRay = 1.0f;

}  // namespace

void PropTouchController::Awake() {
    if (!creature) {
        if (CreatureController* found = GetScene().FindFirst<CreatureController>()) creature = *found;
    }
    if (!view) {
        if (Engine::Camera* main = Engine::Camera::Main(GetScene())) view = *main;
    }
}

void PropTouchController::Update() {
    const std::optional<Engine::PointerPress> press = Engine::Input::Press();
    if (!press || press->overInterface) return;
    HandlePress(press->position);
}

PropTouchController::TapOutcome PropTouchController::HandlePress(glm::vec2 screen) {
    const Engine::Camera* camera = view.Get();
    CreatureController* controller = creature.Get();
    if (camera == nullptr || controller == nullptr) return TapOutcome::Nothing;
    const Core::Creature::CreatureState* state = controller->State();
    if (state == nullptr || state->status == Core::Creature::LifeStatus::Gone) return TapOutcome::Nothing;

    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(GetScene(), camera->ScreenPointToRay(screen), hit, std::max(ShortestRay, maxDistance), mask)) {
        return TapOutcome::Nothing;
    }
    const Engine::GameObject* touched = hit.GetGameObject();
    if (touched == nullptr) return TapOutcome::Nothing;
    if (CreatureTouch* body = touched->GetComponentInParent<CreatureTouch>(); body != nullptr && body->Poke()) {
        return TapOutcome::Creature;
    }
    TouchableProp* prop = touched->GetComponentInParent<TouchableProp>();
    if (prop == nullptr || !prop->HasSomethingToSay()) return TapOutcome::Nothing;
    Audio::AudioService::Cue(Audio::AudioService::Of(&Audio::SoundBank::decorTap));
    controller->Say(state->asleep ? std::string(SleepyLine) : prop->PickLine());
    prop->Tapped.Raise();
    return TapOutcome::Prop;
}

}  // namespace Tovrelune::Gameplay
