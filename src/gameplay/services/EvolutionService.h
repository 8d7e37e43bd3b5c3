// Makes a due evolution happen in front of the player: once the creature can be seen, it turns to
// the camera, a pause builds anticipation, the player is asked whether it changes its look (never
// at hatching), the evolution is applied, a sound plays, the body gives a start, the creature
// announces it, the game is saved and the new look is left on screen before it may wander again.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "core/creature/EvolutionTable.h"

#include "gameplay/services/EvolutionMoment.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <string>

namespace Tovrelune::Gameplay {

class CreatureController;
class GameSave;
class PromptOrder;

// On the creature's root object: the turn rotates the object carrying this component.
class EvolutionService : public Engine::Component {
public:
    // Editor-set. Without a controller or a table nothing starts; every other reference is optional
    // and its step is skipped when missing.
    Engine::Ref<CreatureController> creature;
    std::shared_ptr<const Core::Creature::EvolutionTable> table;
    Engine::Ref<GameSave> save;                // asked for a save after each change
    Engine::Ref<Engine::Component> lifeCycle;  // ILifeCycle: the open egg choice, the hatch summary
    // Components of the scene's views and creature parts, each implementing the interface named:
    Engine::Ref<Engine::Component> prompt;     // IEvolutionPrompt; none: the look changes unasked
    Engine::Ref<Engine::Component> bedRest;    // ICreatureBedRest
    Engine::Ref<Engine::Component> body;       // ICreatureBodyMotion
    Engine::Ref<Engine::Component> title;      // IOpenView: the title screen
    Engine::Ref<Engine::Component> eggChoice;  // IOpenView: the egg choice
    Engine::Ref<Engine::Component> naming;     // IOpenView: the naming prompt
    // The one-prompt-at-a-time order: the ceremony, its question included, waits for its turn and
    // holds the screen until the new look has settled. None: it starts as soon as it may.
    Engine::Ref<PromptOrder> order;
    float turnSeconds = 0.5f;             // game seconds allowed for turning to the player; >= 0
    float anticipationSeconds = 0.45f;    // game seconds of pause before the change; >= 0
    float settleSeconds = 0.9f;           // game seconds left to the new look; >= 0
    float turnDegreesPerSecond = 260.0f;  // >= 1
    float facingYaw = 180.0f;             // degrees about the vertical axis; the wandering's resting heading
    // A hatching: the egg shakes hard this long before it breaks open, and the hatchling then looks
    // around it (to one side, the other, back to the player) this long before the screen is free
    // for the summary and the name. 0: no shake, no look.
    float hatchShakeSeconds = 0.8f;   // game seconds; >= 0
    float lookAroundSeconds = 2.4f;   // game seconds; >= 0
    float lookAroundDegrees = 40.0f;  // how far it turns each way, degrees

    // True from the start of a ceremony to its end; the wandering stays still meanwhile.
    bool IsTransforming() const noexcept { return _transforming; }
    // Raised at the very moment of the change, with the sound and the body's start: the burst
    // and the new form's name are staged from it.
    Engine::Event<const EvolutionMoment&> Transformed{_transformed};

    // Starts the ceremony when an evolution is due and the creature is ready to be seen.
    void Update() override;
    // A ceremony cut short (the component disabled or destroyed) lets the creature wander again.
    void OnDisable() override;

private:
    bool ReadyToBeSeen() const;
    // Starts the ceremony if the evolution is still due and the creature still ready.
    bool TryStart();
    void JoinOrder();
    Engine::Routine Ceremony(Core::Creature::EvolutionStage next, std::string formId);
    Engine::Routine TurnToPlayer();
    // The hatchling's first look at its room.
    Engine::Routine LookAround();

    bool _transforming = false;
    Engine::Ref<PromptOrder> _joined;  // the order this ceremony takes part in

    Engine::Signal<const EvolutionMoment&> _transformed;
};

}  // namespace Tovrelune::Gameplay
