// Breathing, sway, punch and tickle on the model root.
#include "gameplay/staging/CreatureBodyMotion.h"

#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::Gameplay {

namespace {

constexpr float FullStat = 100.0f;
// A random start within this range keeps creatures from breathing and swaying in step.
constexpr float MaximumPhaseSeconds = 100.0f;
// Narrowing as it rises keeps the bulk roughly steady: a stretch of 0.1 gives height 1.1 and width
// 0.94.
constexpr float WidthPerStretch = 0.6f;
constexpr double TwoPi = 2.0 * std::numbers::pi;

}  // namespace

void CreatureBodyMotion::Awake() { _phase = Engine::Random::Range(0.0f, MaximumPhaseSeconds); }

// Only the start time is stored; Stretch works the swell out from the clock, so nothing has to be
// ended. The initial minus infinity lies outside every window.
void CreatureBodyMotion::Punch() { _punchStart = Engine::Time::GameTime(); }

void CreatureBodyMotion::Tickle() { _tickleStart = Engine::Time::GameTime(); }

void CreatureBodyMotion::Cower() { _cowerStart = Engine::Time::GameTime(); }

void CreatureBodyMotion::Purr(float seconds) {
    const double now = Engine::Time::GameTime();
    if (now >= _purrEnd) _purrStart = now;  // a purr going on carries on without a jolt
    // The end counts from now, not from the old end, so a shorter call during a purr cuts it
    // short.
    _purrEnd = now + std::max(seconds, 0.0f);
}

bool CreatureBodyMotion::IsPunching() const {
    const double since = Engine::Time::GameTime() - _punchStart;
    return since >= 0.0 && since < punchSeconds;
}

// The share of full energy, 0 to 1. Without a state, or with a full value of zero, it counts as
// fully lively.
float CreatureBodyMotion::EnergyShare() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return 1.0f;
    const float full = state->Scale(Core::Stats::StatId::Energy, FullStat);
    return full > 0.0f ? std::clamp(state->Get(Core::Stats::StatId::Energy) / full, 0.0f, 1.0f) : 1.0f;
}

float CreatureBodyMotion::Vigour() const {
    const CreatureConditionLook* look = condition.Get();
    return look != nullptr ? look->Vigour() : 1.0f;
}

float CreatureBodyMotion::Stretch(double now) const {
    const double t = now + _phase;
    const float vigour = Vigour();
    // Energy sets the pace and low vigour slows it by up to 60%. At half energy and vigour 0.5:
    // 3.7 seconds times 1.3, about 4.8 per breath.
    const double period =
        (tiredBreathPeriod + (livelyBreathPeriod - tiredBreathPeriod) * EnergyShare()) * (1.0 + 0.6 * (1.0 - vigour));
    // Any vigour above zero keeps at least 0.35 of the depth; at exactly zero breathing stops.
    const double depth = vigour > 0.0f ? 0.35 + 0.65 * vigour : 0.0;
    double a = breathAmount * depth * std::sin(TwoPi * t / period);
    const double since = now - _punchStart;
    // Half a sine wave, so the swell starts and ends at zero without a jump and peaks half way.
    // The cower does the same downwards, and both add to the breath.
    if (since >= 0.0 && since < punchSeconds) a += std::sin(std::numbers::pi * since / punchSeconds) * punchAmount;
    const double cowered = now - _cowerStart;
    if (cowered >= 0.0 && cowered < cowerSeconds)
        a -= std::sin(std::numbers::pi * cowered / cowerSeconds) * cowerAmount;
    return static_cast<float>(a);
}

float CreatureBodyMotion::Yaw(double now) const {
    const double t = now + _phase;
    // Vigour damps only the sway; tickle, purr and the set turn keep their full size.
    double angle = swayDegrees * Vigour() * std::sin(TwoPi * t / swayPeriod);
    const double since = now - _tickleStart;
    if (since >= 0.0 && since < tickleSeconds) {
        // Fades in a straight line: 0.7 seconds into a 1.4 second tickle the swing is down to 3.5
        // degrees.
        angle += (1.0 - since / tickleSeconds) * tickleDegrees * std::sin(TwoPi * tickleFrequency * since);
    }
    if (now >= _purrStart && now < _purrEnd) {
        // Eased in and out over a third of a second at each end.
        const double ease = std::clamp(std::min(now - _purrStart, _purrEnd - now) / 0.33, 0.0, 1.0);
        angle += ease * purrDegrees * std::sin(TwoPi * purrFrequency * (now - _purrStart));
    }
    return static_cast<float>(angle) + _turnDegrees;
}

void CreatureBodyMotion::LateUpdate() {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::GameObject* model = visuals != nullptr ? visuals->CurrentModel() : nullptr;
    if (model == nullptr) return;
    const double now = Engine::Time::GameTime();
    const float s = visuals->CurrentScale();
    const float a = Stretch(now);
    Engine::Transform& transform = model->GetTransform();
    // Scale and rotation are written whole from the current values, never added to the last
    // frame's, so no error builds up.
    transform.SetLocalScale({s * (1.0f - WidthPerStretch * a), s * (1.0f + a), s * (1.0f - WidthPerStretch * a)});
    transform.SetLocalRotation(Engine::Math::Euler(0.0f, Yaw(now), 0.0f));
}

}  // namespace Tovrelune::Gameplay
