// The creature's ball game: after the play care, or a tap on the ball while the creature is awake
// and well, it runs to its ball, pushes it, watches it roll (bouncing off the room's edges, slowing
// down, turning as a ball does) and settle, runs after it for another push, then goes back to its
// life. It changes no gauge: the play care's effect is the care's own. The runs are errands of the
// wandering, which stays the root's one mover; this component moves only the ball (its own object).
#pragma once

#include "gameplay/care/CareAction.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <glm/glm.hpp>

#include <memory>

namespace Tovrelune::Gameplay {

class CreatureBodyMotion;
class CreatureController;
class CreatureIdleLife;
class CreatureWander;
class TouchableProp;

// On the ball: it rolls the object carrying it.
class BallGame : public Engine::Component {
public:
    // Editor-set. Without a controller or a wandering no game starts.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<CreatureWander> wander;
    Engine::Ref<CreatureIdleLife> idleLife;        // the push's gesture
    Engine::Ref<CreatureBodyMotion> body;          // the push's start and the glee at the end
    Engine::Ref<TouchableProp> touchable;          // a tap on the ball, when the creature is well, starts a game
    std::shared_ptr<const CareAction> playAction;  // the care that starts a game; none: only taps do
    float radius = 0.13f;                          // the ball's radius, world units; it rests that high above the floor
    glm::vec2 areaMin{-1.45f, -0.35f};  // the floor the ball rolls on (world x, z), walls and furniture aside
    glm::vec2 areaMax{0.45f, 1.0f};
    float standGap = 0.3f;           // from the ball's edge to the creature's feet when it pushes
    float pushSpeed = 1.3f;          // the ball's speed as it leaves the push, units per second
    float rollDamping = 1.6f;        // per second: the ball slows down as exp(-damping t)
    float bounce = 0.55f;            // share of the speed kept off a wall
    float settleSpeed = 0.04f;       // below this the ball has stopped
    int pushes = 2;                  // pushes in one game; >= 1
    float pushPauseSeconds = 0.35f;  // facing the ball before the push
    float lowHealth = 40.0f;         // a tap starts no game below this health or energy (0..100)
    float lowEnergy = 20.0f;

    enum class Phase : int { Idle = 0, Running = 1, Pushing = 2, Watching = 3 };
    Phase CurrentPhase() const noexcept { return _phase; }
    bool IsPlaying() const noexcept { return _phase != Phase::Idle; }
    int PushesDone() const noexcept { return _pushesDone; }
    bool IsRolling() const noexcept { return glm::dot(_velocity, _velocity) > 0.0f; }

    // Starts a game when none is under way and the creature may walk; true when it began.
    bool Play();
    // Whether a tap on the ball would start a game: hatched, alive and not critical, awake, health
    // and energy not low.
    bool WellEnoughToPlay() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Sends the creature behind the ball for a push toward the open floor; false when nowhere fits.
    bool RunToBall();
    void Push();
    void Roll(float deltaSeconds);
    void End(bool glad);

    Phase _phase = Phase::Idle;
    int _ticket = 0;
    int _pushesDone = 0;
    double _pushAt = 0.0;
    glm::vec3 _pushDirection{1.0f, 0.0f, 0.0f};
    glm::vec3 _velocity{0.0f};
    Engine::Subscription _onApplied;
    Engine::Subscription _onTapped;
};

}  // namespace Tovrelune::Gameplay
