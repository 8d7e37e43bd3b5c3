// Inheritance and bounds of the creature's traits.
#include "core/creature/Genetics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovrelune::Core::Creature {

namespace {

// Derives an egg's traits from its parent's and keeps traits within their bounds. Inherit copies
// the parent, sends the copy through Move once upward and once downward, then drifts size and hue.
// The nudges and Normalize apply the same limits to a record in place. The random draws come in a
// fixed order, so a source that repeats its sequence gives the same child again.
constexpr float MinMultiplier = 0.55f;  // wisdom and vigor
constexpr float MaxMultiplier = 1.8f;
constexpr float MinCapacity = 0.35f;
constexpr float MaxCapacity = 1.0f;
constexpr float FirstCreatureCapacity = 0.5f;
constexpr float FirstCreatureCapacityLimit = 0.75f;
constexpr float CapacityStep = 0.06f;  // inheritance moves capacity by this, whatever the step
constexpr float MinSize = 0.75f;
constexpr float MaxSize = 1.35f;
constexpr float SizeDriftMin = 0.94f;
constexpr float SizeDriftMax = 1.06f;
constexpr float HueDrift = 0.09f;

// Subtracting the floor leaves the fraction of a turn: 1.2 becomes 0.2 and -0.05 becomes 0.95. A
// tiny negative hue can round to exactly 1.0, which the closed upper bound accepts.
float WrapHue(float hue) { return std::clamp(hue - std::floor(hue), 0.0f, 1.0f); }

void Move(Genetics& genes, Genetics::Trait trait, bool up, float step) {
    switch (trait) {
        case Genetics::Trait::Capacity:
            genes.capacity = std::clamp(genes.capacity + (up ? CapacityStep : -CapacityStep), MinCapacity, MaxCapacity);
            break;
        case Genetics::Trait::Vigor:
            genes.vigor = std::clamp(genes.vigor * (up ? 1.0f + step : 1.0f - step), MinMultiplier, MaxMultiplier);
            break;
        case Genetics::Trait::Wisdom:
            genes.wisdom = std::clamp(genes.wisdom * (up ? 1.0f + step : 1.0f - step), MinMultiplier, MaxMultiplier);
            break;
    }
}

}  // namespace

Genetics Genetics::Inherit(const Genetics* parent, float step, Base::IRandomSource& random) {
    const Genetics source = parent != nullptr ? *parent : Genetics{};
    Genetics child = source;
    // A damaged file could hold the largest rank already; it stays there rather than wrapping around.
    child.generation =
        source.generation < std::numeric_limits<std::int32_t>::max() ? source.generation + 1 : source.generation;

    Trait candidates[] = {Trait::Wisdom, Trait::Vigor, Trait::Capacity};
    // The clamp keeps the array index valid even if the source returns a number outside 0..2.
    const int first = std::clamp(random.Index(3), 0, 2);
    const Trait raised = candidates[first];
    // Remove the raised trait; the two left keep their order.
    for (int i = first; i < 2; ++i) candidates[i] = candidates[i + 1];
    // If wisdom (slot 0) was raised, slots 0 and 1 now hold vigor and capacity, so the same trait
    // cannot be both raised and lowered.
    const Trait lowered = candidates[std::clamp(random.Index(2), 0, 1)];
    Move(child, raised, true, step);
    Move(child, lowered, false, step);

    child.size = std::clamp(source.size * random.Range(SizeDriftMin, SizeDriftMax), MinSize, MaxSize);
    child.hue = WrapHue(source.hue + random.Range(-HueDrift, HueDrift));
    return child;
}

void Genetics::NudgeWisdom(float delta) { wisdom = std::clamp(wisdom + delta, MinMultiplier, MaxMultiplier); }
void Genetics::NudgeVigor(float delta) { vigor = std::clamp(vigor + delta, MinMultiplier, MaxMultiplier); }
void Genetics::NudgeCapacity(float delta) { capacity = std::clamp(capacity + delta, MinCapacity, MaxCapacity); }
void Genetics::NudgeSize(float delta) { size = std::clamp(size + delta, MinSize, MaxSize); }
void Genetics::NudgeHue(float delta) { hue = WrapHue(hue + delta); }

void Genetics::Normalize() {
    generation = std::max(generation, 0);
    wisdom = std::clamp(wisdom, MinMultiplier, MaxMultiplier);
    vigor = std::clamp(vigor, MinMultiplier, MaxMultiplier);
    // This case has to precede the plain clamp, which would accept 0.9 for a first creature. From
    // generation 1 on, 0.9 is kept.
    if (generation <= 0 && capacity > FirstCreatureCapacityLimit) {
        capacity = FirstCreatureCapacity;
    } else {
        capacity = std::clamp(capacity, MinCapacity, MaxCapacity);
    }
    size = std::clamp(size, MinSize, MaxSize);
    hue = WrapHue(hue);
}

}  // namespace Tovrelune::Core::Creature
