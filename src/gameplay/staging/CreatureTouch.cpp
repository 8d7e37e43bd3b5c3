// Reacting to a tap, by stage, sleep and mood; fitting the capsule a finger can hit.
#include "gameplay/staging/CreatureTouch.h"

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/staging/CareReactionView.h"
#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "core/stats/StatId.h"

#include "engine/math/Bounds.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::Gameplay {

namespace {

using Core::Stats::StatId;
using Audio::AudioService;
using Audio::SoundBank;

constexpr const char* SleepyLine = "Zzz...";

}  // namespace

// The egg is tested before sleep, so an egg trembles even if its state says asleep. A sleeper only
// speaks: no punch, gesture or tap sound.
bool CreatureTouch::Poke() {
    CreatureController* controller = creature.Get();
    Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr || state->status == Core::Creature::LifeStatus::Gone) return false;
    const double now = Engine::Time::GameTime();
    // A swallowed tap does not restart the cooldown, so steady tapping still gets regular
    // reactions. With 0.6 s, after a reaction at 10.0 a tap at 10.4 is swallowed and one at 10.7
    // answers. The clock starts at minus infinity, so the first tap passes.
    if (now - _lastReaction < cooldownSeconds) return true;
    _lastReaction = now;
    if (state->stage == Core::Creature::EvolutionStage::Egg) {
        if (CreatureBodyMotion* body = bodyMotion.Get()) body->Tickle();
        AudioService::Cue(AudioService::Of(&SoundBank::eggTickle));
        return true;
    }
    if (state->asleep) {
        controller->Say(SleepyLine);
        return true;
    }
    if (CreatureBodyMotion* body = bodyMotion.Get()) body->Punch();
    if (CreatureIdleLife* idle = idleLife.Get()) idle->PlayShortBreak();
    AudioService::Cue(AudioService::Of(&SoundBank::creatureTap));
    controller->Say(PickLine());
    return true;
}

// Keeps a clock separate from Poke's, so a tap does not delay a purr or the reverse.
bool CreatureTouch::Stroke() {
    CreatureController* controller = creature.Get();
    Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr || state->status == Core::Creature::LifeStatus::Gone || state->asleep ||
        state->stage == Core::Creature::EvolutionStage::Egg) {
        return false;
    }
    const double now = Engine::Time::GameTime();
    if (now - _lastStroke < strokeCooldownSeconds) return true;
    _lastStroke = now;
    // The purr and its hearts; the purr's own sound only when the caress's does not play over it.
    if (CareReactionView* answer = reactions.Get()) answer->Play(CareReactionView::Reaction::Caress);
    // Caress is tried only when a purr is due. With the defaults the first stroke counts and plays
    // the caress's sound, then later ones purr until 60 seconds have passed.
    if (!Caress()) AudioService::Cue(AudioService::Of(&SoundBank::creaturePurr));
    return true;
}

// Must be called after Stroke's checks: it dereferences the creature and its state without testing
// them.
bool CreatureTouch::Caress() {
    // A gain of zero turns the counted caress off and leaves its clock alone, so each accepted
    // stroke keeps the purr's sound.
    if (caressHappiness <= 0.0f) return false;
    const double now = Engine::Time::GameTime();
    if (now - _lastCaress < caressCooldownSeconds) return false;
    _lastCaress = now;
    Core::Creature::CreatureState& state = *creature->State();
    state.Add(StatId::Happiness, state.Scale(StatId::Happiness, caressHappiness));
    AudioService::Cue(AudioService::Of(&SoundBank::creatureCaress));
    return true;
}

// The first match wins: a creature that is both glum and has a mischief pending answers from
// mischiefLines. Thresholds go through Scale like the caress's gain, and the comparison is strict,
// so a stat exactly at its threshold is not low. Without a state the happy list is returned. The
// reference is to a member, so it lives no longer than this component.
const std::vector<std::string>& CreatureTouch::LinesForMood() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return happyLines;
    if (state->Get(StatId::Health) < state->Scale(StatId::Health, lowHealth)) return sickLines;
    if (state->HasMischief()) return mischiefLines;
    if (state->Get(StatId::Happiness) < state->Scale(StatId::Happiness, lowHappiness)) return sadLines;
    return happyLines;
}

std::string CreatureTouch::PickLine() const {
    const std::vector<std::string>& lines = LinesForMood();
    // An emptied list must stop here, since there is no valid index to draw from it.
    if (lines.empty()) return {};
    return lines[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(lines.size())))];
}

// Merges the world boxes of the drawn renderers, then brings the result into this object's space,
// where the capsule is set.
void CreatureTouch::FitTouchArea() {
    Engine::CapsuleCollider* capsule = touchArea.Get();
    if (capsule == nullptr) return;
    std::vector<Engine::MeshRenderer*> renderers;
    GetGameObject().GetComponentsInChildren(renderers);
    Engine::Bounds box;
    bool any = false;
    for (const Engine::MeshRenderer* renderer : renderers) {
        if (!renderer->IsDrawn()) continue;
        if (!any) {
            box = renderer->WorldBounds();
            any = true;
        } else {
            box.Encapsulate(renderer->WorldBounds());
        }
    }
    // With nothing drawn the capsule keeps its last fit instead of collapsing.
    if (!any) return;
    const Engine::Transform& transform = GetTransform();
    const glm::vec3 centre = transform.InverseTransformPoint(box.center);
    const glm::vec3 size = transform.InverseTransformVector(box.Size());
    capsule->direction = Engine::CapsuleAxis::Y;
    capsule->center = centre;
    // A rotated root can turn components of the local size negative, hence the absolute values.
    // With the default padding, a local size of 0.4 x 0.8 x 0.6 gives height 0.92 and radius 0.36;
    // a model only 0.2 wide and deep would get 0.16, so minRadius raises it to 0.22.
    capsule->height = std::abs(size.y) + 2.0f * padding;
    capsule->radius = std::max(minRadius, std::max(std::abs(size.x), std::abs(size.z)) / 2.0f + padding);
}

void CreatureTouch::OnEnable() {
    if (CreatureVisualizer* visuals = visualizer.Get())
        _onRebuilt = visuals->VisualRebuilt.Subscribe([this] { FitTouchArea(); });
    // Fitted at once as well, because a model built before this subscription, or while the
    // component was disabled, was not announced to it.
    FitTouchArea();
}

// The handler captures this, so it must go when the component is disabled; the next OnEnable
// subscribes and measures again.
void CreatureTouch::OnDisable() { _onRebuilt.Reset(); }

}  // namespace Tovrelune::Gameplay
