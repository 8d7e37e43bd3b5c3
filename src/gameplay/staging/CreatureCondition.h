// How the creature feels, read from its gauges and its status as shares 0..1 that the staging
// blends on the model: heavy lids when tired, a thought of food when hungry, smudges and flies when
// dirty, a tear when sad, a pale droop when ill, barely a breath when critical, stillness when gone.
#pragma once

#include "core/creature/CreatureState.h"

namespace Tovrelune::Gameplay {

struct CreatureCondition {
    float tired = 0.0f;
    float hungry = 0.0f;
    float dirty = 0.0f;
    float sad = 0.0f;
    float sick = 0.0f;
    float critical = 0.0f;
    float gone = 0.0f;
    float asleep = 0.0f;

    // Each share grows from 0 where the gauge starts to show (points out of 100, before the
    // creature's capacity) to 1 at its lowest look: energy 30 to 8, satiety 40 to 15, hygiene 45 to
    // 15, happiness 35 to 12, health 45 to 15. Critical and gone come from the status. An egg, or
    // no state, feels nothing.
    static CreatureCondition Of(const Core::Creature::CreatureState* state);

    // Each share moved toward `target` by at most `step` (a smooth change of look over frames).
    void MoveToward(const CreatureCondition& target, float step);
    // True when no share differs from `other` by more than `tolerance`.
    bool Near(const CreatureCondition& other, float tolerance) const;
    // How much the body is weighed down: the largest of sick, critical and a share of tired and sad.
    float Weariness() const;
};

}  // namespace Tovrelune::Gameplay
