// Inherited traits: what an egg takes from its mother, and how a loaded record is brought within bounds.
#include "core/creature/Genetics.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace Tovrelune::Core::Creature;
using TestSupport::ScriptedRandom;

// Capacity is held within 0.35 to 1.0, but a generation 0 creature above 0.75 is reset to 0.5.
// Exactly 0.75 is kept. Hue wraps instead of clamping: 1.25 becomes 0.25 and -0.25 becomes 0.75.
TEST(Genetics, NormalizeBringsLoadedTraitsWithinBounds) {
    const struct {
        int generation;
        float capacity, hue, expectedCapacity, expectedHue;
    } cases[] = {
        {0, 1.0f, 0.0f, 0.5f, 0.0f},   // a first creature can never hold more
        {2, 1.0f, 0.0f, 1.0f, 0.0f},   // an accomplished line keeps it
        {0, 0.2f, 0.0f, 0.35f, 0.0f},  // too small is clamped
        {0, 0.75f, 1.25f, 0.75f, 0.25f}, {3, 1.4f, -0.25f, 1.0f, 0.75f},
    };
    for (const auto& c : cases) {
        Genetics genes;
        genes.generation = c.generation;
        genes.capacity = c.capacity;
        genes.hue = c.hue;
        // These three lie outside their limits in every case, whatever the generation: wisdom and
        // vigor stop at 0.55 and 1.8, size at 1.35.
        genes.wisdom = 2.5f;
        genes.vigor = 0.1f;
        genes.size = 2.0f;
        genes.Normalize();
        EXPECT_FLOAT_EQ(genes.capacity, c.expectedCapacity)
            << "generation " << c.generation << " capacity " << c.capacity;
        EXPECT_FLOAT_EQ(genes.hue, c.expectedHue) << c.hue;
        EXPECT_FLOAT_EQ(genes.wisdom, 1.8f);
        EXPECT_FLOAT_EQ(genes.vigor, 0.55f);
        EXPECT_FLOAT_EQ(genes.size, 1.35f);
    }
}

TEST(Genetics, InheritRaisesOneTraitLowersAnotherAndCountsAGeneration) {
    // Index(3) picks the raised trait among (wisdom, vigor, capacity); Index(2) the lowered one among the rest.
    const struct {
        int first, second;
        float wisdom, vigor, capacity;
    } cases[] = {
        {0, 0, 1.08f, 0.92f, 0.6f}, {0, 1, 1.08f, 1.0f, 0.54f}, {1, 0, 0.92f, 1.08f, 0.6f},
        {1, 1, 1.0f, 1.08f, 0.54f}, {2, 0, 0.92f, 1.0f, 0.66f}, {2, 1, 1.0f, 0.92f, 0.66f},
    };
    Genetics parent;
    parent.capacity = 0.6f;
    parent.generation = 3;
    for (const auto& c : cases) {
        ScriptedRandom random;
        random.indices = {c.first, c.second};
        random.fractions = {0.5f, 0.5f};  // size x 1.0, hue + 0
        const Genetics child = Genetics::Inherit(&parent, 0.08f, random);
        EXPECT_EQ(child.generation, 4);
        EXPECT_FLOAT_EQ(child.wisdom, c.wisdom) << c.first << c.second;
        EXPECT_FLOAT_EQ(child.vigor, c.vigor) << c.first << c.second;
        EXPECT_FLOAT_EQ(child.capacity, c.capacity) << c.first << c.second;
        EXPECT_FLOAT_EQ(child.size, 1.0f);
        EXPECT_FLOAT_EQ(child.hue, 0.0f);
    }
}

// Vigor is already at its limit, so the raise has no effect. Size 1.3 x 1.06 = 1.378 is cut to
// 1.35, and hue 0.05 - 0.09 = -0.04 wraps to 0.96.
TEST(Genetics, InheritStaysWithinBoundsAndWrapsHue) {
    Genetics parent;
    parent.vigor = 1.8f;
    parent.size = 1.3f;
    parent.hue = 0.05f;
    ScriptedRandom random;
    random.indices = {1, 0};          // vigor up, wisdom down
    // Order matters: the first fraction is used for size and the second for hue.
    random.fractions = {1.0f, 0.0f};  // size x 1.06, hue - 0.09
    const Genetics child = Genetics::Inherit(&parent, 0.08f, random);
    EXPECT_FLOAT_EQ(child.vigor, 1.8f);
    EXPECT_FLOAT_EQ(child.wisdom, 0.92f);
    EXPECT_FLOAT_EQ(child.size, 1.35f);
    EXPECT_NEAR(child.hue, 0.96f, 1e-6f);
    EXPECT_EQ(random.rangeCalls, 2);
}

// A missing parent counts as a default generation 0 creature, so the child is generation 1 and its
// capacity goes from 0.5 to 0.56.
TEST(Genetics, InheritFromNoParentStartsFromDefaults) {
    ScriptedRandom random;
    random.indices = {2, 1};  // capacity up, vigor down
    random.fractions = {0.5f, 0.5f};
    const Genetics child = Genetics::Inherit(nullptr, 0.08f, random);
    EXPECT_EQ(child.generation, 1);
    EXPECT_FLOAT_EQ(child.capacity, 0.56f);
    EXPECT_FLOAT_EQ(child.vigor, 0.92f);
    EXPECT_FLOAT_EQ(child.wisdom, 1.0f);
}

// Nudges add and then clamp: capacity 0.5 + 0.7 = 1.2 stops at 1.0. The stricter generation 0 rule
// of Normalize is not applied here, or the result would be 0.5.
TEST(Genetics, NudgesClampAndHueWraps) {
    Genetics genes;
    genes.NudgeWisdom(5);
    genes.NudgeVigor(-5);
    genes.NudgeCapacity(0.7f);
    genes.NudgeSize(-1);
    genes.NudgeHue(-0.25f);
    EXPECT_FLOAT_EQ(genes.wisdom, 1.8f);
    EXPECT_FLOAT_EQ(genes.vigor, 0.55f);
    EXPECT_FLOAT_EQ(genes.capacity, 1.0f);
    EXPECT_FLOAT_EQ(genes.size, 0.75f);
    EXPECT_FLOAT_EQ(genes.hue, 0.75f);
}
