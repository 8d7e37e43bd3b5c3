// Idle breaks, idle pace and the gait matched to the ground.
#include "gameplay/staging/CreatureIdleLife.h"

#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "core/stats/StatId.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovrelune::Gameplay {

namespace {

// Keeps the creature lively between actions: it fits the animator's speed to the ground covered
// while moving, and to energy and condition while idle, and triggers a short or long break now and
// then. Update runs this each frame from the distance moved since the last one. Moving, sleeping
// and Still() push the shared _nextBreak time on, so a break comes only after a full interval of
// standing awake. The parameter names are hashed once here and reached through Ids().
struct Parameters {
    int breakTrigger = Engine::Animator::StringToHash(CreatureAnimation::Break);
    int breakKind = Engine::Animator::StringToHash(CreatureAnimation::BreakKind);
    int moving = Engine::Animator::StringToHash(CreatureAnimation::Moving);
    int asleep = Engine::Animator::StringToHash(CreatureAnimation::Asleep);
    int running = Engine::Animator::StringToHash(CreatureAnimation::Running);
};

// A local static is built on the first call and reused, so the per-frame lookups don't hash
// strings again.
const Parameters& Ids() {
    static const Parameters ids;
    return ids;
}

constexpr float FullStat = 100.0f;
// Keeps the division by scale in UpdateStrideFactor away from zero.
constexpr float SmallestScale = 0.01f;

}  // namespace

// The gauge as a share of the creature's full gauge (a first creature's needs top out lower), in
// points out of 100; 100 without a creature.
float CreatureIdleLife::Stat(Core::Stats::StatId id) const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return FullStat;
    // If a full gauge is 60 for this creature, a value of 30 reads as 50. A full gauge of zero or
    // less reads as 100, which avoids the division.
    const float full = state->Scale(id, FullStat);
    return full > 0.0f ? state->Get(id) / full * FullStat : FullStat;
}

bool CreatureIdleLife::IsLow() const {
    return Stat(Core::Stats::StatId::Energy) < lowEnergy || Stat(Core::Stats::StatId::Health) < lowHealth;
}

float CreatureIdleLife::DrawBreakInterval() const {
    const float interval = Engine::Random::Range(minBreakSeconds, maxBreakSeconds);
    return IsLow() ? interval * tiredIntervalFactor : interval;
}

// Kind 0 is the short break and 1 the long one. A creature low on energy or health gets only the
// short one.
int CreatureIdleLife::DrawBreakKind() const {
    if (IsLow()) return 0;
    return Engine::Random::Value() < longBreakChance ? 1 : 0;
}

void CreatureIdleLife::ScheduleBreak() { _nextBreak = Engine::Time::GameTime() + DrawBreakInterval(); }

float CreatureIdleLife::UpdateStrideFactor(float groundSpeed, float deltaSeconds, bool running) {
    const float clipSpeed = running ? runGroundSpeed : clipGroundSpeed;
    const CreatureVisualizer* visuals = visualizer.Get();
    const float scale = std::max(visuals != nullptr ? visuals->CurrentScale() : 1.0f, SmallestScale);
    const glm::vec2 range = running ? runFactorRange : walkFactorRange;
    // How fast the clip must play for the feet to match the ground. A smaller model takes shorter
    // steps: at scale 0.5, ground speed 1 and clip speed 1 it needs 2, before the range limits it.
    const float target = std::clamp(groundSpeed / (scale * clipSpeed), range.x, range.y);
    // The exponential form gives about the same smoothing at any frame rate; a plain rate times
    // the frame time could overshoot on a long frame.
    const float blend = std::clamp(1.0f - std::exp(-walkSmoothing * deltaSeconds), 0.0f, 1.0f);
    _strideFactor += (target - _strideFactor) * blend;
    return _strideFactor;
}

// Does nothing without a ready animator, or while the creature sleeps, moves or is too weak. When
// it plays, the timer restarts so that a scheduled break doesn't follow straight after.
void CreatureIdleLife::PlayShortBreak() {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator == nullptr || !animator->HasController()) return;
    if (animator->GetBool(Ids().asleep) || animator->GetBool(Ids().moving)) return;
    if (const CreatureConditionLook* look = condition.Get(); look != nullptr && look->Still()) return;
    animator->SetInteger(Ids().breakKind, 0);
    animator->SetTrigger(Ids().breakTrigger);
    ScheduleBreak();
}

// Without this the first Update would measure a leap from the default position and read it as
// speed.
void CreatureIdleLife::Awake() { _lastPosition = GetTransform().Position(); }

void CreatureIdleLife::OnEnable() { ScheduleBreak(); }

void CreatureIdleLife::Update() {
    const float deltaSeconds = Engine::Time::DeltaTime();
    const glm::vec3 position = GetTransform().Position();
    const float groundSpeed = deltaSeconds > 0.0f ? glm::distance(position, _lastPosition) / deltaSeconds : 0.0f;
    // Stored before the early returns, so the time spent without an animator doesn't turn into one
    // huge step later.
    _lastPosition = position;

    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator == nullptr || !animator->HasController()) return;

    const bool moving = animator->GetBool(Ids().moving);
    if (moving || animator->GetBool(Ids().asleep)) {
        float factor = 1.0f;
        // Only walking or running follows the ground; sleep plays at normal speed.
        if (moving) factor = UpdateStrideFactor(groundSpeed, deltaSeconds, animator->GetBool(Ids().running));
        animator->SetSpeed(factor);
        ScheduleBreak();
        return;
    }
    // The next walk starts its smoothing from normal speed, not from where the last one ended.
    _strideFactor = 1.0f;
    const float energy = std::clamp(Stat(Core::Stats::StatId::Energy) / FullStat, 0.0f, 1.0f);
    // Runs in a straight line from tiredSpeed at no energy to livelySpeed at full.
    const float idleSpeed = tiredSpeed + (livelySpeed - tiredSpeed) * energy;
    if (const CreatureConditionLook* look = condition.Get(); look != nullptr && look->Vigour() < 1.0f) {
        // Weak, it barely stirs; gone, nothing plays at all.
        animator->SetSpeed(idleSpeed * look->Vigour());
        if (look->Still()) {
            // A gesture it was making, or was about to make, ends here: gone, the animator stands
            // still and would hold it mid-way for good.
            animator->ResetTrigger(Ids().breakTrigger);
            const std::string& playing = animator->CurrentStateName();
            if (playing == CreatureAnimation::BreakShortState || playing == CreatureAnimation::BreakLongState) {
                animator->Play(CreatureAnimation::IdleState);
            }
            // Pushed on every frame while still, so a creature that recovers doesn't break into a
            // gesture at once.
            ScheduleBreak();
            return;
        }
    } else {
        animator->SetSpeed(idleSpeed);
    }
    if (Engine::Time::GameTime() >= _nextBreak) {
        // The kind is set before the trigger, so it is already in place when the animator acts on
        // the trigger.
        animator->SetInteger(Ids().breakKind, DrawBreakKind());
        animator->SetTrigger(Ids().breakTrigger);
        ScheduleBreak();
    }
}

}  // namespace Tovrelune::Gameplay
