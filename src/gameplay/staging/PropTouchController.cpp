// From a press on the screen to the creature or the object under it.
#include "gameplay/staging/PropTouchController.h"

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureTouch.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

// Sorts presses into taps and strokes. Update looks for a new press only while none is held: on an
// awake creature the press opens a hold, which FollowHold advances each frame until the pointer is
// up, and anywhere else it goes straight to HandlePress. CreatureAt and HandlePress cast the same
// ray, with the same mask and length. Travel is summed in pixels and compared with limits scaled
// by the screen's height.
constexpr const char* SleepyLine = "Zzz...";
// Lower limit on the ray's length, so that a zero or negative maxDistance still reaches something.
constexpr float ShortestRay = 1.0f;

}  // namespace

// Fills only the references left empty. If the scene has nothing to offer they stay empty, and
// presses then do nothing.
void PropTouchController::Awake() {
    if (!creature) {
        if (CreatureController* found = GetScene().FindFirst<CreatureController>()) creature = *found;
    }
    if (!view) {
        if (Engine::Camera* main = Engine::Camera::Main(GetScene())) view = *main;
    }
}

CreatureTouch* PropTouchController::CreatureAt(glm::vec2 screen) const {
    const Engine::Camera* camera = view.Get();
    if (camera == nullptr) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(GetScene(), camera->ScreenPointToRay(screen), hit, std::max(ShortestRay, maxDistance),
                                  mask)) {
        return nullptr;
    }
    const Engine::GameObject* touched = hit.GetGameObject();
    // The search goes up the hierarchy, so a hit on a child part still finds the creature's touch.
    return touched != nullptr ? touched->GetComponentInParent<CreatureTouch>() : nullptr;
}

void PropTouchController::Update() {
    if (_holding) {
        FollowHold();
        return;
    }
    const std::optional<Engine::PointerPress> press = Engine::Input::Press();
    if (!press || press->overInterface) return;
    // On an awake creature the press waits to be a tap or a stroke; anything else answers at once.
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    // An egg, a sleeper or a creature that is gone cannot be stroked, so its press is not held
    // back.
    const bool awake = state != nullptr && state->status != Core::Creature::LifeStatus::Gone && !state->asleep &&
                       state->stage != Core::Creature::EvolutionStage::Egg;
    if (awake && CreatureAt(press->position) != nullptr) {
        _holding = true;
        _stroked = false;
        _pressedAt = _last = press->position;
        _travelled = _stretch = 0.0f;
        _stretchStarted = Engine::Time::GameTime();
        FollowHold();  // a tap may go down and up within one frame
        return;
    }
    HandlePress(press->position);
}

void PropTouchController::FollowHold() {
    const float height = static_cast<float>(std::max(Engine::Screen::Height(), 1));
    const double now = Engine::Time::GameTime();
    for (const Engine::PointerEvent& event : Engine::Input::PointerEvents()) {
        // The start of the press is already in _last; only what follows it adds travel.
        if (event.kind == Engine::PointerEventKind::Down) continue;
        const float step = glm::distance(event.position, _last);
        _last = event.position;
        _travelled += step;
        // On a screen 2000 pixels high, a slop of 0.02 is 40 pixels. The travel is the length of
        // the path, so circling back to the start does not make it a tap again.
        if (_travelled < tapSlop * height) continue;
        CreatureTouch* body = CreatureAt(event.position);
        if (body == nullptr) {
            // Off the creature: the stretch starts again when the finger comes back.
            _stretch = 0.0f;
            _stretchStarted = now;
            continue;
        }
        _stretch += step;
        if (_stretch < strokeDistance * height) continue;
        // The floor avoids a division by zero when a whole stretch falls within one frame; such a
        // stretch then counts as too fast.
        const double seconds = std::max(now - _stretchStarted, 1e-3);
        // At the default settings a stretch of 0.05 screen heights must take at least about 0.031
        // seconds to stay within 1.6 heights a second.
        const bool slow = _stretch / height / static_cast<float>(seconds) <= strokeTopSpeed;
        if (slow) {
            body->Stroke();
            _stroked = true;
        }
        // A stretch that was too fast is dropped as well, so slowing down later in the same hold
        // can still stroke.
        _stretch = 0.0f;
        _stretchStarted = now;
    }
    if (Engine::Input::PointerHeld()) return;
    _holding = false;
    // Let go near where it began, without a stroke: a tap.
    if (!_stroked && _travelled < tapSlop * height) HandlePress(_pressedAt);
}

PropTouchController::TapOutcome PropTouchController::HandlePress(glm::vec2 screen) {
    const Engine::Camera* camera = view.Get();
    CreatureController* controller = creature.Get();
    if (camera == nullptr || controller == nullptr) return TapOutcome::Nothing;
    // The state is read again here because it may have changed while the press was held.
    const Core::Creature::CreatureState* state = controller->State();
    if (state == nullptr || state->status == Core::Creature::LifeStatus::Gone) return TapOutcome::Nothing;

    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(GetScene(), camera->ScreenPointToRay(screen), hit, std::max(ShortestRay, maxDistance),
                                  mask)) {
        return TapOutcome::Nothing;
    }
    const Engine::GameObject* touched = hit.GetGameObject();
    if (touched == nullptr) return TapOutcome::Nothing;
    // A poke that is refused falls through to the search for a prop.
    if (CreatureTouch* body = touched->GetComponentInParent<CreatureTouch>(); body != nullptr && body->Poke()) {
        return TapOutcome::Creature;
    }
    TouchableProp* prop = touched->GetComponentInParent<TouchableProp>();
    if (prop == nullptr || !prop->HasSomethingToSay()) return TapOutcome::Nothing;
    Audio::AudioService::Cue(Audio::AudioService::Of(&Audio::SoundBank::decorTap));
    // A sleeper answers with the fixed line and no line is picked from the prop, though the prop
    // is still told of the tap.
    controller->Say(state->asleep ? std::string(SleepyLine) : prop->PickLine());
    prop->NotifyTapped();
    return TapOutcome::Prop;
}

}  // namespace Tovrelune::Gameplay
