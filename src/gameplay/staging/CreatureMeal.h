// A meal is eaten, not just served: when food appears in the bowl the creature walks to the bowl,
// takes a few bites (the food shrinking at each one) and goes back to its strolls once the bowl is
// empty. The walk is an errand of the wandering, which stays the root's one mover; while the
// creature is on its way the bowl keeps the meal. A creature that cannot come (asleep, an egg, on
// another errand for too long) leaves the bowl to clear itself as it always has.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {

class CreatureBodyMotion;
class CreatureIdleLife;
class CreatureWander;
class FoodBowl;

class CreatureMeal : public Engine::Component {
public:
    // Editor-set. Without a wandering or a bowl nothing happens.
    Engine::Ref<CreatureWander> wander;
    Engine::Ref<FoodBowl> bowl;
    Engine::Ref<CreatureIdleLife> idleLife;  // a bite's nod
    Engine::Ref<CreatureBodyMotion> body;    // a bite's little start
    glm::vec3 eatingSpot{0.0f};              // where the creature stands to eat (world; its feet)
    int bites = 3;                           // >= 1; the last one empties the bowl
    float biteSeconds = 0.9f;                // game seconds between two bites; >= 0.2
    // How long a meal waits for a creature busy elsewhere (a ball game) before it is let go.
    float waitSeconds = 8.0f;

    enum class Phase : int { Idle = 0, Waiting = 1, Going = 2, Eating = 3 };
    Phase CurrentPhase() const noexcept { return _phase; }
    int BitesTaken() const noexcept { return _bitesTaken; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnServed(Engine::GameObject& food);
    void Bite();
    void LetGo();
    void Finish();

    Phase _phase = Phase::Idle;
    int _ticket = 0;
    int _bitesTaken = 0;
    double _nextBite = 0.0;
    double _waitUntil = 0.0;
    Engine::Ref<Engine::GameObject> _food;
    Engine::Subscription _onServed;
};

}  // namespace Tovrelune::Gameplay
