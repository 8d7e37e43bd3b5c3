// Resting, choosing a spot that stays on screen, and walking there.
#include "gameplay/staging/CreatureWander.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>

namespace Tovrelune::Gameplay {

namespace {

// Bounds the work of one departure; when every draw fails, Depart waits for another rest.
constexpr int DestinationAttempts = 12;
constexpr float ArrivalDistance = 0.01f;
// Compared with squared lengths: 0.0001 is a distance of 0.01. A shorter vector gives no
// dependable direction to turn to.
constexpr float TurnThresholdSquared = 0.0001f;
// Draws run from minus to plus the full area size, so half of each keeps the spot inside the area.
// With a center of 1 and a size of 4, a draw from -4 to 4 becomes an offset from -2 to 2 and a
// spot from -1 to 3.
constexpr float CandidateSpread = 0.5f;

// The eight corners of the body standing at `foot`: bit 0 right, bit 1 top, bit 2 front.
std::array<glm::vec3, 8> BodyCorners(glm::vec3 foot, float halfWidth, float height, float halfDepth) {
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // For example i = 5 has bits 0 and 2 set: right side, foot level, front. The foot is the
        // center of the base, so height extends upward only.
        corners[static_cast<std::size_t>(i)] = {foot.x + ((i & 1) != 0 ? halfWidth : -halfWidth),
                                                foot.y + ((i & 2) != 0 ? height : 0.0f),
                                                foot.z + ((i & 4) != 0 ? halfDepth : -halfDepth)};
    }
    return corners;
}

int MovingId() {
    static const int id = Engine::Animator::StringToHash(CreatureAnimation::Moving);
    return id;
}

int RunningId() {
    static const int id = Engine::Animator::StringToHash(CreatureAnimation::Running);
    return id;
}

// An errand's standing creature turns toward what it came for at this pace, degrees per second.
constexpr float ErrandTurnDegreesPerSecond = 300.0f;

}  // namespace

// Gives the lower and upper limits as fractions of the screen height, taking the stricter end of
// each edge. On a height of 1000, bottom guard tops at 180 and 200 and top guard bottoms at 900
// and 880 give 0.2 to 0.88. A null edge keeps its fallback value.
glm::vec2 CreatureWander::UsableBand(glm::vec2 fallback, float screenHeight, const glm::vec2* bottomTop,
                                     const glm::vec2* topBottom) {
    if (screenHeight <= 0.0f) return fallback;
    glm::vec2 band = fallback;
    if (bottomTop != nullptr) band.x = std::max(bottomTop->x, bottomTop->y) / screenHeight;
    if (topBottom != nullptr) band.y = std::min(topBottom->x, topBottom->y) / screenHeight;
    // Guards that meet or cross leave no room, as with 0.6 below and 0.5 above; the whole fallback
    // is then used, not just one edge.
    if (band.y <= band.x) return fallback;
    return band;
}

glm::vec2 CreatureWander::Band() const {
    glm::vec2 bottomTop{0.0f};
    glm::vec2 topBottom{0.0f};
    const Engine::RectTransform* bottom = bottomGuard.Get();
    const Engine::RectTransform* top = topGuard.Get();
    if (bottom != nullptr) {
        const Engine::RectCorners corners = bottom->WorldCorners();
        // On a screen 1000 high, a guard whose top is at 200 sets the floor there, while one whose
        // top is at 700 passes the 500 mark and is measured by its bottom corners instead.
        bottomTop = {corners.topLeft.y, corners.topRight.y};
        // A column of buttons beside the room (a landscape screen) rises past the middle of the
        // screen: the floor then reaches down to its foot, and keepClearOf keeps the body beside it.
        if (std::max(bottomTop.x, bottomTop.y) > 0.5f * static_cast<float>(Engine::Screen::Height())) {
            bottomTop = {corners.bottomLeft.y, corners.bottomRight.y};
        }
    }
    if (top != nullptr) {
        const Engine::RectCorners corners = top->WorldCorners();
        topBottom = {corners.bottomLeft.y, corners.bottomRight.y};
    }
    // Each missing guard is passed as null, so its side alone takes the fallback.
    return UsableBand(fallbackBand, static_cast<float>(Engine::Screen::Height()),
                      bottom != nullptr ? &bottomTop : nullptr, top != nullptr ? &topBottom : nullptr);
}

Engine::Camera* CreatureWander::ViewCamera() const {
    if (Engine::Camera* camera = view.Get()) return camera;
    return Engine::Camera::Main(GetScene());
}

// Projects the eight body corners, tests each against the margins and the band, then tests the
// rectangle around them against the controls. Without a camera there is nothing to test and every
// spot is accepted.
bool CreatureWander::IsFullyVisible(glm::vec3 foot) const {
    const Engine::Camera* camera = ViewCamera();
    if (camera == nullptr) return true;
    glm::vec2 band = Band();
    // The floor is lowered to the lowest corner of the body at its start spot, so the band's lower
    // edge cannot rule out that spot. With a band from 0.25 and a limit of 0.2, the floor is 0.2.
    band.x = std::min(band.x, _floorLimit);
    // Each starts at the opposite end of the viewport so that the corners pull them outward to the
    // body's extent.
    glm::vec2 low(1.0f), high(0.0f);
    for (const glm::vec3& corner : BodyCorners(foot, bodyHalfWidth, bodyHeight, bodyHalfDepth)) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(corner);
        // A corner level with the camera or behind it has no usable screen position, so this comes
        // before the x and y tests.
        if (viewport.z <= 0.0f) return false;
        if (viewport.x < sideMargin || viewport.x > 1.0f - sideMargin) return false;
        if (viewport.y < band.x || viewport.y > band.y) return false;
        low = glm::min(low, glm::vec2(viewport));
        high = glm::max(high, glm::vec2(viewport));
    }
    const glm::vec2 screen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    // From viewport fractions to pixels, the unit of the controls' corners: 0.25 on a width of
    // 1920 is 480.
    low *= screen;
    high *= screen;
    for (const auto& control : keepClearOf) {
        const Engine::RectTransform* rect = control.Get();
        if (rect == nullptr || !rect->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::RectCorners corners = rect->WorldCorners();
        // Taking the minimum and maximum keeps the rectangle valid even if the control is flipped.
        const glm::vec2 controlLow = glm::min(corners.bottomLeft, corners.topRight);
        const glm::vec2 controlHigh = glm::max(corners.bottomLeft, corners.topRight);
        // Two rectangles overlap only when they do so on both axes. The comparisons are strict, so
        // a body starting at 480 clears a control ending at 480.
        if (low.x < controlHigh.x && high.x > controlLow.x && low.y < controlHigh.y && high.y > controlLow.y)
            return false;
    }
    return true;
}

void CreatureWander::MeasureFloorLimit() {
    // Recorded before the camera test, so Update does not measure again every frame while there is
    // no camera; the next attempt comes with a new screen size.
    _measuredScreen = {Engine::Screen::Width(), Engine::Screen::Height()};
    const Engine::Camera* camera = ViewCamera();
    if (camera == nullptr) {
        _floorLimit = 0.0f;
        return;
    }
    float lowest = 1.0f;
    // Uses the remembered start spot, not the current position, so a new window shape measured in
    // the middle of a walk still gives the limit of the start.
    for (const glm::vec3& corner : BodyCorners(_startFoot, bodyHalfWidth, bodyHeight, bodyHalfDepth)) {
        lowest = std::min(lowest, camera->WorldToViewportPoint(corner).y);
    }
    _floorLimit = lowest;
}

// The common gate for strolls and errands, asked again each frame by Update while the creature is
// at home. A missing creature state forbids walking, but a missing condition look or evolution
// service does not.
bool CreatureWander::MayWalk() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return false;
    if (state->stage == Core::Creature::EvolutionStage::Egg) return false;
    if (state->status == Core::Creature::LifeStatus::Gone || state->asleep) return false;
    if (const CreatureConditionLook* look = condition.Get(); look != nullptr && look->StrollPace() <= 0.0f)
        return false;
    const EvolutionService* ceremony = evolution.Get();
    return ceremony == nullptr || !ceremony->IsTransforming();
}

// Draws spots at the creature's own height until one is far enough and fully visible. Only the
// destination is tested, not the way there.
bool CreatureWander::Depart() {
    const glm::vec3 position = GetTransform().Position();
    const float minimumSquared = minStepDistance * minStepDistance;
    for (int attempt = 0; attempt < DestinationAttempts; ++attempt) {
        const float r1 = Engine::Random::Range(-areaSize.x, areaSize.x);
        const float r2 = Engine::Random::Range(-areaSize.y, areaSize.y);
        // The area is two-dimensional: its y is the world's z.
        const glm::vec3 candidate{areaCenter.x + r1 * CandidateSpread, position.y, areaCenter.y + r2 * CandidateSpread};
        const glm::vec3 step = candidate - position;
        if (glm::dot(step, step) < minimumSquared) continue;
        if (!IsFullyVisible(candidate)) continue;
        _target = candidate;
        _walking = true;
        SetMoving(true);
        return true;
    }
    // Without a new departure time, Update would repeat all the failed draws on the next frame.
    ScheduleDeparture();
    return false;
}

void CreatureWander::ScheduleDeparture() {
    _nextDeparture = Engine::Time::GameTime() + Engine::Random::Range(minRestSeconds, maxRestSeconds);
}

// The animator is asked for on every call because the visualizer can replace it with a rebuilt
// model; the walking steps call this each frame, so a new model takes up the walk. The flag is
// written only when it differs.
void CreatureWander::SetMoving(bool moving) {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator == nullptr || !animator->HasController()) return;
    if (animator->GetBool(MovingId()) != moving) animator->SetBool(MovingId(), moving);
}

void CreatureWander::SetRunning(bool running) {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator == nullptr || !animator->HasController()) return;
    if (animator->GetBool(RunningId()) != running) animator->SetBool(RunningId(), running);
}

// Returns 0 when refused: an errand already running, a creature that may not walk, or one away in
// its bed. A stroll in progress does not prevent it; its target is simply replaced.
int CreatureWander::BeginErrand(glm::vec3 spot, glm::vec3 faceToward, bool run) {
    if (OnErrand() || !MayWalk()) return 0;
    const CreatureBedRest* bed = bedRest.Get();
    if (bed != nullptr && !bed->AtHome()) return 0;
    // A fresh number for each errand, so a caller still holding an earlier ticket cannot redirect
    // or end this one.
    _errand = ++_lastTicket;
    SetOffOnErrand(spot, faceToward, run);
    return _errand;
}

// Keeps the same ticket and works after arrival as well, sending the creature back to the going
// phase.
bool CreatureWander::RedirectErrand(int ticket, glm::vec3 spot, glm::vec3 faceToward, bool run) {
    if (ticket == 0 || ticket != _errand || _errandPhase == ErrandPhase::None) return false;
    SetOffOnErrand(spot, faceToward, run);
    return true;
}

void CreatureWander::SetOffOnErrand(glm::vec3 spot, glm::vec3 faceToward, bool run) {
    _errandPhase = ErrandPhase::Going;
    _errandFace = faceToward;
    _errandRun = run;
    // The spot's height is ignored; keeping the creature's own makes the move level and arrival
    // depend on the ground distance alone.
    _target = {spot.x, GetTransform().Position().y, spot.z};
    _walking = true;
    SetMoving(true);
    // Called for a walk too, so that a redirect from running to walking clears the flag.
    SetRunning(run);
}

void CreatureWander::FaceErrandToward(int ticket, glm::vec3 point) {
    // The new point takes effect only on arrival; until then the creature faces the way it walks.
    if (ticket != 0 && ticket == _errand) _errandFace = point;
}

void CreatureWander::EndErrand(int ticket) {
    if (ticket == 0 || ticket != _errand) return;
    const bool wasWalking = _walking;
    DropErrand();
    if (wasWalking) Stop();
    // Needed for a creature that had already arrived, for which Stop is not called.
    GetTransform().SetRotation(Engine::Math::Euler(0.0f, restingYaw, 0.0f));
    ScheduleDeparture();
}

// Clears the errand and its ticket but leaves the walking state alone: callers decide whether to
// call Stop. The running flag is touched only if this errand was run.
void CreatureWander::DropErrand() {
    if (_errandPhase == ErrandPhase::None) return;
    _errand = 0;
    _errandPhase = ErrandPhase::None;
    if (_errandRun) SetRunning(false);
    _errandRun = false;
}

void CreatureWander::ErrandStep(float deltaSeconds) {
    Engine::Transform& transform = GetTransform();
    if (_errandPhase == ErrandPhase::Going) {
        const glm::vec3 position = transform.Position();
        // The height difference is dropped so that the creature turns about the vertical without
        // tilting.
        const glm::vec3 flat{_target.x - position.x, 0.0f, _target.z - position.z};
        if (glm::dot(flat, flat) > TurnThresholdSquared) {
            const glm::quat goal = Engine::Math::LookRotation(flat);
            transform.SetRotation(
                Engine::Math::RotateTowards(transform.Rotation(), goal, turnDegreesPerSecond * deltaSeconds));
        }
        // A run is never slower than a walk: with a walk speed of 1.2 and a run speed of 0.8, it
        // moves at 1.2.
        const float speed = _errandRun ? std::max(walkSpeed, runSpeed) : walkSpeed;
        const glm::vec3 moved = Engine::Math::MoveTowards(position, _target, speed * deltaSeconds);
        transform.SetPosition(moved);
        SetMoving(true);
        // Until arrival the step ends here. On the arriving frame it continues below, so turning
        // toward the errand's point starts at once.
        if (glm::distance(moved, _target) > ArrivalDistance) return;
        _walking = false;
        _errandPhase = ErrandPhase::There;
        SetMoving(false);
        if (_errandRun) SetRunning(false);
        _errandRun = false;
    }
    const glm::vec3 position = transform.Position();
    const glm::vec3 look{_errandFace.x - position.x, 0.0f, _errandFace.z - position.z};
    if (glm::dot(look, look) > TurnThresholdSquared) {
        transform.SetRotation(Engine::Math::RotateTowards(transform.Rotation(), Engine::Math::LookRotation(look),
                                                          ErrandTurnDegreesPerSecond * deltaSeconds));
    }
}

// Turning and moving are independent: the creature heads straight for the target even while its
// body is still coming round.
void CreatureWander::Walk(float deltaSeconds) {
    Engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::vec3 flat{_target.x - position.x, 0.0f, _target.z - position.z};
    if (glm::dot(flat, flat) > TurnThresholdSquared) {
        const glm::quat goal = Engine::Math::LookRotation(flat);
        transform.SetRotation(
            Engine::Math::RotateTowards(transform.Rotation(), goal, turnDegreesPerSecond * deltaSeconds));
    }
    const CreatureConditionLook* look = condition.Get();
    const float pace = look != nullptr ? look->StrollPace() : 1.0f;
    // The pace scales the stroll: a walk speed of 1 at pace 0.5 covers 0.01 in a frame of 0.02
    // seconds. MoveTowards does not overshoot the target.
    const glm::vec3 moved = Engine::Math::MoveTowards(position, _target, walkSpeed * pace * deltaSeconds);
    transform.SetPosition(moved);
    SetMoving(true);
    if (glm::distance(moved, _target) <= ArrivalDistance) {
        Stop();
        ScheduleDeparture();
    }
}

// Turns to the resting yaw at once and leaves the departure time as it is, so a caller that wants
// a rest afterwards must schedule it.
void CreatureWander::Stop() {
    _walking = false;
    SetMoving(false);
    GetTransform().SetRotation(Engine::Math::Euler(0.0f, restingYaw, 0.0f));
}

// Gives a rest first, so the creature does not set off as soon as it is enabled.
void CreatureWander::OnEnable() { ScheduleDeparture(); }

void CreatureWander::Start() {
    _startFoot = GetTransform().Position();
    MeasureFloorLimit();
}

// One driver at a time, in this order: the bed rest, then an errand, then the stroll. Each of the
// first two returns early so that the next cannot move the creature in the same frame.
void CreatureWander::Update() {
    // The framing follows the window's shape: the start spot's limit is measured again on a new one.
    if (_measuredScreen != glm::ivec2{Engine::Screen::Width(), Engine::Screen::Height()}) MeasureFloorLimit();
    const CreatureBedRest* bed = bedRest.Get();
    if (bed != nullptr && !bed->AtHome()) {
        // Cleared directly because Stop would also change the moving flag and the rotation, which
        // belong to the bed rest for now.
        _walking = false;
        // The bed rest now drives the model's walk and run: the errand goes without a word to it.
        _errandRun = false;
        DropErrand();
        // Renewed on every frame away from home, so a full rest follows the return.
        ScheduleDeparture();
        return;
    }
    if (OnErrand()) {
        if (MayWalk()) {
            ErrandStep(Engine::Time::DeltaTime());
            return;
        }
        // The errand is lost, not paused: its ticket no longer matches once walking is allowed
        // again. A creature that had already arrived keeps the direction it faces.
        DropErrand();
        if (_walking) Stop();
        return;
    }
    if (MayWalk()) {
        if (_walking) {
            Walk(Engine::Time::DeltaTime());
        } else if (Engine::Time::GameTime() >= _nextDeparture) {
            Depart();
        }
    } else if (_walking) {
        Stop();
    }
}

}  // namespace Tovrelune::Gameplay
