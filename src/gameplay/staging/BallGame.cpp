// Running to the ball, pushing it and letting it roll.
#include "gameplay/staging/BallGame.h"

#include "audio/AudioService.h"
#include "core/creature/CreatureState.h"
#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureWander.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::Gameplay {

namespace {

using Core::Creature::EvolutionStage;
using Core::Creature::LifeStatus;
using Core::Stats::StatId;

// Directions tried around the ball for a push, and the shortest free roll worth one.
constexpr int PushDirections = 16;
constexpr float ShortestRoll = 0.35f;

// How far the ball may roll from `from` along `direction` before it meets the edge of the area.
float FreeRoll(glm::vec3 from, glm::vec3 direction, glm::vec2 low, glm::vec2 high) {
    // Starting value for the minimum below, and so also the longest roll reported.
    float free = 100.0f;
    // The gap to the wall divided by the direction's share on that axis gives the length of the
    // path to it, and the nearest wall wins. With gaps of 2 in x and 0.9 in z, direction (0.8, 0,
    // 0.6) gives 2.5 and 1.5, so 1.5. Shares near zero are skipped, as they would divide by almost
    // nothing. The area's y is the world's z.
    if (direction.x > 1e-4f) free = std::min(free, (high.x - from.x) / direction.x);
    if (direction.x < -1e-4f) free = std::min(free, (low.x - from.x) / direction.x);
    if (direction.z > 1e-4f) free = std::min(free, (high.y - from.z) / direction.z);
    if (direction.z < -1e-4f) free = std::min(free, (low.y - from.z) / direction.z);
    return std::max(0.0f, free);
}

}  // namespace

void BallGame::OnEnable() {
    if (CreatureController* controller = creature.Get()) {
        _onApplied = controller->ActionApplied.Subscribe([this](const CareAction& action) {
            // Compares addresses, so only the very action object set as `playAction` starts a
            // game, not an equal copy.
            if (playAction != nullptr && &action == playAction.get()) Play();
        });
    }
    if (TouchableProp* prop = touchable.Get()) {
        _onTapped = prop->Tapped.Subscribe([this] {
            if (WellEnoughToPlay()) Play();
        });
    }
}

void BallGame::OnDisable() {
    _onApplied.Reset();
    _onTapped.Reset();
    // Gives the walker its errand back without the glad punch. The velocity is cleared separately
    // because the ball can roll with no game running.
    End(false);
    _velocity = glm::vec3(0.0f);
}

bool BallGame::WellEnoughToPlay() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr || state->stage == EvolutionStage::Egg || state->asleep) return false;
    if (state->status != LifeStatus::Alive) return false;
    // Both limits are inclusive: energy exactly at `lowEnergy` still plays.
    return state->Get(StatId::Health) >= lowHealth && state->Get(StatId::Energy) >= lowEnergy;
}

bool BallGame::Play() {
    if (IsPlaying()) return false;
    const CreatureWander* walker = wander.Get();
    if (walker == nullptr || creature.Get() == nullptr || !walker->MayWalk()) return false;
    _pushesDone = 0;
    // The phase turns to Running only when the walker accepts the errand, so a refusal here leaves
    // the game idle.
    if (!RunToBall()) return false;
    return true;
}

// Serves the first run and each later one: scores the directions around the ball, keeps the best
// for Push, and sends the creature to the spot behind it.
bool BallGame::RunToBall() {
    CreatureWander* walker = wander.Get();
    if (walker == nullptr) return false;
    const glm::vec3 ball = GetTransform().Position();
    const glm::vec2 centre = (areaMin + areaMax) * 0.5f;
    glm::vec3 toCentre{centre.x - ball.x, 0.0f, centre.y - ball.z};
    // A ball at the centre has no direction toward it, and normalizing a zero vector would give
    // NaN, so x stands in.
    if (glm::dot(toCentre, toCentre) < 1e-6f) toCentre = {1.0f, 0.0f, 0.0f};
    toCentre = glm::normalize(toCentre);
    const glm::vec3 creaturePosition = walker->GetTransform().Position();

    // The best push sends the ball toward the open floor, from a spot where the creature is seen
    // whole, with room to roll.
    float bestScore = -1e9f;
    glm::vec3 bestDirection{0.0f};
    glm::vec3 bestStand{0.0f};
    for (int i = 0; i < PushDirections; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / PushDirections;
        const glm::vec3 direction{std::cos(angle), 0.0f, std::sin(angle)};
        // The creature stands opposite the push: for a push along +x with radius 0.2 and gap 0.3,
        // it stands 0.5 before the ball in x.
        const glm::vec3 stand = ball - direction * (radius + standGap);
        const glm::vec3 foot{stand.x, creaturePosition.y, stand.z};
        // The dot product lies between -1 and 1, so the penalties outweigh it. Straight toward the
        // centre from a hidden spot scores 1 - 4 = -3 and loses to straight away from it, seen and
        // free, at -1. Penalties only lower a score, so some direction is chosen even when none is
        // good.
        float score = glm::dot(direction, toCentre);
        if (FreeRoll(ball, direction, areaMin, areaMax) < ShortestRoll) score -= 2.0f;
        if (!walker->IsFullyVisible(foot)) score -= 4.0f;
        if (score > bestScore) {
            bestScore = score;
            bestDirection = direction;
            bestStand = foot;
        }
    }
    _pushDirection = bestDirection;
    // A second push reuses the errand still held under this ticket; a new one is begun only when
    // there is none. Ticket 0 means no errand.
    if (_ticket != 0 && walker->Errand(_ticket) != CreatureWander::ErrandPhase::None) {
        if (!walker->RedirectErrand(_ticket, bestStand, ball, true)) return false;
    } else {
        _ticket = walker->BeginErrand(bestStand, ball, true);
        if (_ticket == 0) return false;
    }
    _phase = Phase::Running;
    return true;
}

void BallGame::Push() {
    if (CreatureIdleLife* idle = idleLife.Get()) idle->PlayShortBreak();
    if (CreatureBodyMotion* motion = body.Get()) motion->Punch();
    Audio::AudioService::Cue(Audio::AudioService::Of(&Audio::SoundBank::decorTap));
    _velocity = _pushDirection * pushSpeed;
    ++_pushesDone;
    _phase = Phase::Watching;
}

void BallGame::Roll(float deltaSeconds) {
    if (!IsRolling() || deltaSeconds <= 0.0f) return;
    Engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position += _velocity * deltaSeconds;
    // Off the walls and the furniture's edge with a part of its speed.
    if (position.x < areaMin.x) {
        // Mirrors the overshoot back inside: with the edge at -2, a ball at -2.1 lands at -1.9,
        // and its speed on that axis turns round, scaled by `bounce`.
        position.x = 2.0f * areaMin.x - position.x;
        _velocity.x = -_velocity.x * bounce;
    }
    if (position.x > areaMax.x) {
        position.x = 2.0f * areaMax.x - position.x;
        _velocity.x = -_velocity.x * bounce;
    }
    if (position.z < areaMin.y) {
        position.z = 2.0f * areaMin.y - position.z;
        _velocity.z = -_velocity.z * bounce;
    }
    if (position.z > areaMax.y) {
        position.z = 2.0f * areaMax.y - position.z;
        _velocity.z = -_velocity.z * bounce;
    }
    // One mirroring can overshoot the opposite edge after a long frame: in an area from -2 to 2, x
    // = 7 mirrors to -3 and is held at -2.
    position.x = std::clamp(position.x, areaMin.x, areaMax.x);
    position.z = std::clamp(position.z, areaMin.y, areaMax.y);
    transform.SetPosition(position);
    const float speed = glm::length(_velocity);
    if (speed > 1e-5f && radius > 0.0f) {
        // Rolling without sliding: about the axis across the way it goes, by the way gone over the radius.
        const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), _velocity));
        // Distance over radius is the angle in radians: 0.1 rolled on a radius of 0.2 is 0.5 rad,
        // about 28.6 degrees.
        const float degrees = glm::degrees(speed * deltaSeconds / radius);
        transform.SetRotation(Engine::Math::AngleAxis(degrees, axis) * transform.Rotation());
    }
    // Exponential decay slows the ball alike at any frame rate, as two half steps multiply to one
    // whole step. A negative damping counts as 0, so the ball cannot speed up.
    _velocity *= std::exp(-std::max(0.0f, rollDamping) * deltaSeconds);
    // The decay alone never reaches zero; this cut brings the ball to rest, which the Watching
    // phase waits for.
    if (glm::length(_velocity) < settleSpeed) _velocity = glm::vec3(0.0f);
}

void BallGame::Update() {
    const float delta = Engine::Time::DeltaTime();
    // Runs before the idle check, so the ball keeps rolling after a game has stopped.
    Roll(delta);
    if (_phase == Phase::Idle) return;
    CreatureWander* walker = wander.Get();
    // A missing walker reads as no errand and returns below, so the switch can use `walker`
    // without a check.
    const CreatureWander::ErrandPhase errand =
        walker != nullptr ? walker->Errand(_ticket) : CreatureWander::ErrandPhase::None;
    if (errand == CreatureWander::ErrandPhase::None) {
        // Asleep on the way, a meal first, or the bed: the game stops, the ball rolls on by itself.
        _ticket = 0;
        _phase = Phase::Idle;
        return;
    }
    switch (_phase) {
        case Phase::Running:
            if (errand == CreatureWander::ErrandPhase::There) {
                _phase = Phase::Pushing;
                // Fixed once on arrival; the Pushing phase then waits for this time.
                _pushAt = Engine::Time::GameTime() + std::max(0.0f, pushPauseSeconds);
            }
            return;
        case Phase::Pushing:
            if (Engine::Time::GameTime() >= _pushAt) Push();
            return;
        case Phase::Watching:
            walker->FaceErrandToward(_ticket, GetTransform().Position());
            if (IsRolling()) return;
            // At least one push is made even when `pushes` is 0 or less. When the walker refuses
            // another run, the game ends here as if the pushes were done.
            if (_pushesDone < std::max(1, pushes) && RunToBall()) return;
            End(true);
            return;
        case Phase::Idle: return;
    }
}

void BallGame::End(bool glad) {
    if (_phase == Phase::Idle) return;
    // Needs the ticket, so it comes before the ticket is cleared.
    if (CreatureWander* walker = wander.Get()) walker->EndErrand(_ticket);
    if (glad) {
        if (CreatureBodyMotion* motion = body.Get()) motion->Punch();
    }
    _ticket = 0;
    _phase = Phase::Idle;
}

}  // namespace Tovrelune::Gameplay
