// Traits a creature inherits from the one before it and passes on to the egg it leaves.
#pragma once

#include "base/RandomSource.h"

#include <cstdint>

namespace Tovrelune::Core::Creature {

// Persisted record; fields are the save's keys, in order.
struct Genetics {
    // The traits that inheritance moves up or down.
    enum class Trait : std::int32_t { Wisdom = 0, Vigor = 1, Capacity = 2 };

    float wisdom = 1.0f;          // 0.55..1.8, learning speed: multiplies positive wisdom gains
    float vigor = 1.0f;           // 0.55..1.8, resistance to wear: divides need decay
    float capacity = 0.5f;        // 0.35..1.0, size of the need gauges as a fraction of 100
    float size = 1.0f;            // 0.75..1.35, cosmetic
    float hue = 0.0f;             // 0..1 in whole turns, wraps; cosmetic
    std::int32_t generation = 0;  // renaissances behind the creature

    // The egg's traits: the parent's (defaults when null), one of wisdom/vigor/capacity raised and
    // another lowered by `step` (capacity always by 0.06), size and hue drifted, generation + 1.
    // Draws, in order: Index(3), Index(2), Range(0.94, 1.06), Range(-0.09, 0.09).
    static Genetics Inherit(const Genetics* parent, float step, Base::IRandomSource& random = Base::SharedRandom());

    // Add a delta and keep the trait within its bounds (hue wraps around).
    void NudgeWisdom(float delta);
    void NudgeVigor(float delta);
    void NudgeCapacity(float delta);
    void NudgeSize(float delta);
    void NudgeHue(float delta);

    // Brings a loaded record within bounds; a first creature holding more than 0.75 capacity drops to 0.5.
    void Normalize();
};

}  // namespace Tovrelune::Core::Creature
