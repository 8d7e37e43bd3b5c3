// The trip to the bed and back, one travel number for the whole of it.
#include "gameplay/staging/CreatureBedRest.h"

#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureVisualizer.h"
#include "gameplay/staging/SleepingProfile.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

// The hashes are worked out once and kept, so the per-frame code never hashes a parameter name
// again.
struct Parameters {
    int asleep = Engine::Animator::StringToHash(CreatureAnimation::Asleep);
    int moving = Engine::Animator::StringToHash(CreatureAnimation::Moving);
    int running = Engine::Animator::StringToHash(CreatureAnimation::Running);
};

// Built on the first call, not at program start, so hashing waits until a creature first pushes
// its flags.
const Parameters& Ids() {
    static const Parameters ids;
    return ids;
}

// Floor for travelSeconds in Update's division: a zero or negative setting gives a very quick
// trip, not a division by zero.
constexpr float MinimumTravelSeconds = 0.1f;
constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

float CreatureBedRest::SmoothStep(float x) { return x * x * (3.0f - 2.0f * x); }

// The floor position follows the whole trip, while the height waits for climbStart. With
// climbStart 0.7 and travel 0.85, e is about 0.94 and c is 0.5: nearly all the way across, half
// way up. A climbStart of 1 or more would divide by zero or less, so the height then stays at
// home's.
glm::vec3 CreatureBedRest::PositionAt(float travel, glm::vec3 home, glm::vec3 lying, float climbStart) {
    const float e = SmoothStep(std::clamp(travel, 0.0f, 1.0f));
    const float c =
        climbStart >= 1.0f ? 0.0f : SmoothStep(std::clamp((travel - climbStart) / (1.0f - climbStart), 0.0f, 1.0f));
    return {home.x + (lying.x - home.x) * e, home.y + (lying.y - home.y) * c, home.z + (lying.z - home.z) * e};
}

// Works along the slot's x axis only. Reach -0.5 to 0.7 at scale 1, boards at -0.5 and 0.5,
// clearance 0.03: length 1.2, room 0.94, so shrink is about 0.783 and offset about -0.078, which
// puts the ends at -0.47 and 0.47.
CreatureBedRest::BedFit CreatureBedRest::FitInBed(float low, float high, float scale, float headEnd, float footEnd,
                                                  float clearance) {
    const float length = (high - low) * scale;
    // Written as a negated comparison so that a NaN length is turned away too.
    if (headEnd >= footEnd || !(length > 0.0f)) return {};
    const float room = std::max(footEnd - headEnd - 2.0f * std::max(clearance, 0.0f), 0.0f);
    BedFit fit;
    fit.shrink = length > room ? room / length : 1.0f;
    // The middle of the bed less the middle of the drawn model: a model whose root is off its
    // centre still lies centred.
    fit.offset = 0.5f * (headEnd + footEnd) - 0.5f * (low + high) * scale * fit.shrink;
    return fit;
}

bool CreatureBedRest::WantsBed() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    return state != nullptr && bedSlot && state->stage != Core::Creature::EvolutionStage::Egg && state->asleep;
}

// With no animator ready the values simply stay in _asleep and _moving, and the VisualRebuilt
// handler pushes them to the next model. Moving and Running get the same value because the trip is
// always made at a run.
void CreatureBedRest::PushFlags() {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator == nullptr || !animator->HasController()) return;
    animator->SetBool(Ids().asleep, _asleep);
    animator->SetBool(Ids().moving, _moving);
    animator->SetBool(Ids().running, _moving);
}

// Callers that change only one flag pass the other field back as it stands.
void CreatureBedRest::SetFlags(bool asleep, bool moving) {
    if (asleep == _asleep && moving == _moving) return;
    _asleep = asleep;
    _moving = moving;
    PushFlags();
}

void CreatureBedRest::Awake() {
    _homePosition = GetTransform().Position();
    _homeRotation = GetTransform().Rotation();
}

void CreatureBedRest::OnEnable() {
    // A freshly built model takes the current flags at once, not a frame late.
    if (CreatureVisualizer* visuals = visualizer.Get()) {
        _onRebuilt = visuals->VisualRebuilt.Subscribe([this] {
            PushFlags();
            if (_phase == Phase::InBed && _asleep) LieAsleepAtOnce();
        });
    }
    // The state a loaded game brings is seen as it arrives, before any frame shows the creature.
    if (CreatureController* controller = creature.Get()) {
        // Ignored until Start has taken the scene's pose as home. Later changes cost little, since
        // the start rule applies only once.
        _onCreatureChanged = controller->Changed.Subscribe([this] {
            if (_started) StartInBedIfDue();
        });
    }
}

// Both handlers capture this, so they must not outlive the enabled component.
void CreatureBedRest::OnDisable() {
    _onRebuilt.Reset();
    _onCreatureChanged.Reset();
}

void CreatureBedRest::Start() {
    _homePosition = GetTransform().Position();
    _homeRotation = GetTransform().Rotation();
    _started = true;
    StartInBedIfDue();
}

void CreatureBedRest::StartInBedIfDue() {
    if (_startRuleApplied || _phase != Phase::Home) return;
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr) return;
    // Spent even if the creature turns out to be awake: when it falls asleep later it makes the
    // trip instead of appearing in bed.
    _startRuleApplied = true;
    if (!WantsBed()) return;
    // Read again because the state may arrive long after Start, when the creature can stand
    // elsewhere.
    _homePosition = GetTransform().Position();
    _homeRotation = GetTransform().Rotation();
    _asleep = true;
    _moving = false;
    _phase = Phase::InBed;
    _travel = 1.0f;
    PushFlags();
    LieAsleepAtOnce();
    ApplyTravel();
}

// Plays the state directly; setting Asleep alone would leave a new model to pass from its default
// state into sleep.
void CreatureBedRest::LieAsleepAtOnce() {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator != nullptr && animator->HasController()) animator->Play(CreatureAnimation::SleepState);
}

void CreatureBedRest::Update() {
    // Runs before the switch, so a state that arrives asleep is put in bed before the Home case
    // can start a trip.
    StartInBedIfDue();
    const bool wants = WantsBed();
    const float step = Engine::Time::DeltaTime() / std::max(MinimumTravelSeconds, travelSeconds);
    switch (_phase) {
        case Phase::Home:
            // Home is taken afresh at each departure, as the wandering may have moved the creature
            // since the last trip.
            if (wants) {
                _homePosition = GetTransform().Position();
                _homeRotation = GetTransform().Rotation();
                SetFlags(_asleep, true);
                _phase = Phase::GoingToBed;
            }
            break;
        case Phase::GoingToBed:
            if (wants) {
                _travel = Engine::Math::MoveTowards(_travel, 1.0f, step);
                if (_travel >= 1.0f) {
                    SetFlags(true, false);
                    _phase = Phase::InBed;
                }
            } else {
                // Woken on the way, it turns back from the travel reached, still running and
                // without the standing-up pause.
                _phase = Phase::GoingHome;
            }
            break;
        case Phase::InBed:
            if (!wants) {
                SetFlags(false, _moving);
                // Travel stays at 1 through the pause, so it gets up in the bed; a negative
                // setting counts as no pause.
                _standUpLeft = std::max(0.0f, standUpSeconds);
                _phase = Phase::StandingUp;
            }
            break;
        case Phase::StandingUp:
            // Asleep again before it has left: it only lies back down, with no trip to make.
            if (wants) {
                SetFlags(true, _moving);
                _phase = Phase::InBed;
            } else {
                _standUpLeft -= Engine::Time::DeltaTime();
                if (_standUpLeft <= 0.0f) {
                    SetFlags(_asleep, true);
                    _phase = Phase::GoingHome;
                }
            }
            break;
        case Phase::GoingHome:
            if (wants) {
                SetFlags(_asleep, true);
                _phase = Phase::GoingToBed;
            } else {
                _travel = Engine::Math::MoveTowards(_travel, 0.0f, step);
                if (_travel <= 0.0f) {
                    SetFlags(_asleep, false);
                    // From here ApplyTravel returns early, so the final pose and full size have to
                    // be written in this branch.
                    _phase = Phase::Home;
                    // Back on the very spot it left, in the very pose: the wandering takes over.
                    GetTransform().SetPosition(_homePosition);
                    GetTransform().SetRotation(_homeRotation);
                    GetTransform().SetLocalScale(glm::vec3(1.0f));
                }
            }
            break;
    }
    // After the switch, so the pose shows this frame's travel.
    ApplyTravel();
}

CreatureBedRest::BedFit CreatureBedRest::FitCurrentModel() const {
    const CreatureVisualizer* visuals = visualizer.Get();
    if (visuals == nullptr || headEnd >= footEnd) return {};
    const SleepingProfile& sleeping = visuals->Sleeping();
    const float scale = visuals->CurrentScale();
    if (sleeping.empty || !(scale > 0.0f)) return {};
    // What counts against a board is what lies lower than its top, and that depends on the size the
    // sleeper is drawn at: a few rounds settle it.
    BedFit fit;
    for (int round = 0; round < 3; ++round) {
        // Board tops are turned into model heights at the drawn size, less the sink that raises
        // the root. With headTop 0.4, drawn 2 and sink 0.132, what lies below 0.068 counts against
        // the head board.
        const float drawn = scale * fit.shrink;
        float low = sleeping.bounds.Min().x;
        float high = sleeping.bounds.Max().x;
        float ignored = 0.0f;
        sleeping.ReachBelow(headTop / drawn - lyingSinkUnits, low, ignored);
        sleeping.ReachBelow(footTop / drawn - lyingSinkUnits, ignored, high);
        fit = FitInBed(low, high, scale, headEnd, footEnd, endClearance);
        // If the first round already fits, the drawn size has not changed and another round would
        // give the same answer.
        if (fit.shrink >= 1.0f) break;
    }
    return fit;
}

void CreatureBedRest::ApplyTravel() {
    const Engine::Transform* slot = bedSlot.Get();
    // At home the root belongs to the wandering, so nothing may be written to it.
    if (slot == nullptr || (_travel <= 0.0f && _phase == Phase::Home)) return;
    const CreatureVisualizer* visuals = visualizer.Get();
    const float scale = visuals != nullptr ? visuals->CurrentScale() : 1.0f;
    const BedFit fit = FitCurrentModel();
    // The offset is turned with the slot, so the fit holds for a bed facing any way.
    const glm::vec3 along = slot->Rotation() * glm::vec3(fit.offset, 0.0f, 0.0f);
    const glm::vec3 lying = slot->Position() + along + WorldUp * (scale * fit.shrink * lyingSinkUnits);
    // The same eased share drives the floor position, the turn and the shrinking: with shrink 0.8
    // and e 0.5 the root's scale is 0.9.
    const float e = SmoothStep(std::clamp(_travel, 0.0f, 1.0f));
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(PositionAt(_travel, _homePosition, lying, climbStart));
    transform.SetRotation(glm::slerp(_homeRotation, slot->Rotation(), e));
    // Only one longer than the bed is drawn smaller, and only as it climbs in: curled up to fit.
    transform.SetLocalScale(glm::vec3(1.0f + (fit.shrink - 1.0f) * e));
}

}  // namespace Tovrelune::Gameplay
