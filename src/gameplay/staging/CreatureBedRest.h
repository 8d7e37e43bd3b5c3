// Takes the sleeping creature to its bed: from wherever it stands it runs across the floor, climbs
// onto the mattress over the end of the trip and lies down in the bed's pose; once awake it gets up
// and runs back to the exact spot it left. The whole trip is one number, the travel, from 0 (home)
// to 1 (lying in bed), from which the root's pose is computed every frame. While it is not home the
// wandering is suspended and the evolution ceremony waits. On the creature's root.
#pragma once

#include "gameplay/services/ICreatureBedRest.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tovrelune::Gameplay {

class CreatureController;
class CreatureVisualizer;

class CreatureBedRest : public Engine::Component, public ICreatureBedRest {
public:
    enum class Phase : int {
        Home = 0,        // not involved: the creature belongs to the wandering
        GoingToBed = 1,  // travel rising
        InBed = 2,       // lying, travel 1
        StandingUp = 3,  // woken in bed, getting up for standUpSeconds
        GoingHome = 4,   // travel falling
    };

    // Editor-set.
    Engine::Ref<CreatureController> creature;    // the sleep state
    Engine::Ref<CreatureVisualizer> visualizer;  // the animation and the model's scale
    Engine::Ref<Engine::Transform> bedSlot;      // the lying pose on the mattress; none: never acts
    float lyingSinkUnits = 0.132f;               // height of the lying pose above the slot, model units at scale 1
    // The mattress between the boards along the slot's x axis (units from the slot, head end
    // first) and the boards' tops above the slot: the sleeper lies centred between the boards by
    // the reach of its own sleeping model at its real size (what lies higher than a board passes
    // over it), endClearance short of each, and is drawn smaller while it lies only when it is too
    // long for that. headEnd >= footEnd: it lies on the slot as it is.
    float headEnd = 0.0f;
    float footEnd = 0.0f;
    float headTop = 0.0f;
    float footTop = 0.0f;
    float endClearance = 0.03f;   // units
    float travelSeconds = 1.4f;   // one way; >= 0.1
    float climbStart = 0.7f;      // 0..0.95: share of the trip spent on the floor before climbing
    float standUpSeconds = 0.6f;  // >= 0: getting up before running home

    Phase CurrentPhase() const noexcept { return _phase; }
    float Travel() const noexcept { return _travel; }
    bool AtHome() const override { return _phase == Phase::Home; }
    // The spot and heading the creature left for the bed (its start pose before the first trip).
    glm::vec3 HomePosition() const noexcept { return _homePosition; }
    // The creature is asleep, hatched, and there is a bed to lie in.
    bool WantsBed() const;

    // smoothstep(x) = 3x² − 2x³ on 0..1.
    static float SmoothStep(float x);
    // The root's pose at `travel` between `home` and lying at `slot` (already raised by the sink):
    // across the floor first, onto the mattress only past `climbStart`.
    static glm::vec3 PositionAt(float travel, glm::vec3 home, glm::vec3 lying, float climbStart);

    // How a sleeper whose sleeping model reaches from `low` to `high` along the slot's x (model
    // units at scale 1) and is drawn at `scale` lies between `headEnd` and `footEnd` with
    // `clearance` at each: its root's offset along the slot's x and the share of its size it keeps
    // (1 when it fits, less only for one longer than the bed). No span, or a model of no length:
    // offset 0, size kept.
    struct BedFit {
        float offset = 0.0f;
        float shrink = 1.0f;
    };
    static BedFit FitInBed(float low, float high, float scale, float headEnd, float footEnd, float clearance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void SetFlags(bool asleep, bool moving);
    void PushFlags();
    void ApplyTravel();
    // Where the current model lies in this bed, at its current scale.
    BedFit FitCurrentModel() const;
    // The start rule: a creature that wants the bed when its state first exists starts lying in
    // it. Applied once, at the scene start or, when the state comes later (the bootstrap loads
    // the save after the scene started), the moment it comes.
    void StartInBedIfDue();
    // A creature found in bed (the start rule, or its model built anew there) is seen lying
    // asleep from its first frame, not lying down from a standing pose.
    void LieAsleepAtOnce();

    bool _startRuleApplied = false;
    bool _started = false;  // Start has run: the home pose is the scene's
    Phase _phase = Phase::Home;
    float _travel = 0.0f;
    float _standUpLeft = 0.0f;
    bool _asleep = false;
    bool _moving = false;
    glm::vec3 _homePosition{0.0f};
    glm::quat _homeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Subscription _onRebuilt;
    Engine::Subscription _onCreatureChanged;
};

}  // namespace Tovrelune::Gameplay
