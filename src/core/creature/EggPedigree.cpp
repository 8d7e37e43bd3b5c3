// Honours earned at laying time and the rarity table that dresses the egg.
#include "core/creature/EggPedigree.h"

#include "core/creature/CreatureState.h"

namespace Tovrelune::Core::Creature {

namespace {

// The bound is inclusive: a gauge reading of exactly 70 earns the honour.
constexpr float LearnedWisdom = 70.0f;
constexpr float CherishedCareScore = 60.0f;
// Shared by the legendary look and the seal text, so changing it moves both.
constexpr std::int32_t SealGeneration = 3;  // from this rank the line earns its seal

struct RarityLook {
    EggRarity rarity;
    std::string_view name;
    EggPedigree::Colour tint;
    EggPedigree::Colour glowBottom;
    EggPedigree::Colour glowTop;
};

// Indexed by honour count, with the legendary look at the end for three honours in an old line.
constexpr RarityLook Looks[] = {
    {EggRarity::Commun, "Ordinaire", {0.75f, 0.75f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
    {EggRarity::PeuCommun,
     "Peu commun",
     {0.45f, 0.85f, 0.55f, 1.0f},
     {0.3f, 0.85f, 0.45f, 1.0f},
     {0.8f, 1.0f, 0.85f, 1.0f}},
    {EggRarity::Rare, "Rare", {0.35f, 0.65f, 1.0f, 1.0f}, {0.15f, 0.55f, 1.0f, 1.0f}, {0.7f, 0.97f, 1.0f, 1.0f}},
    {EggRarity::Epique, "Épique", {0.72f, 0.45f, 0.95f, 1.0f}, {0.66f, 0.25f, 1.0f, 1.0f}, {1.0f, 0.8f, 1.0f, 1.0f}},
    {EggRarity::Legendaire,
     "Légendaire",
     {1.0f, 0.78f, 0.25f, 1.0f},
     {1.0f, 0.62f, 0.1f, 1.0f},
     {1.0f, 1.0f, 0.8f, 1.0f}},
};

// Count() stays within 0..3, so it indexes the table directly and the last row is reached only
// through the test above it. Three honours give Epique at generation 2 and Legendaire at
// generation 3; two honours stay Rare at any generation.
const RarityLook& LookOf(const EggPedigree& pedigree) {
    const int count = pedigree.Count();
    if (count == 3 && pedigree.generation >= SealGeneration) return Looks[4];
    return Looks[count];
}

}  // namespace

// A null mother yields no honours and generation 0. Wisdom is compared as passed, while care and
// rescues are read from the mother.
EggPedigree EggPedigree::From(const CreatureState* mother, float wisdom) {
    EggPedigree pedigree;
    if (mother == nullptr) return pedigree;
    if (wisdom >= LearnedWisdom) pedigree.honours |= EggHonour::Learned;
    if (mother->careScore >= CherishedCareScore) pedigree.honours |= EggHonour::Cherished;
    if (mother->hoursInCriticalState <= 0.0f && mother->rescuesUsed == 0) pedigree.honours |= EggHonour::Unfailing;
    // Taken from her genetics, not from the pedigree of the egg she hatched from.
    pedigree.generation = mother->genetics.generation;
    return pedigree;
}

// Tests the three named flags one by one, so a stray bit in a loaded value cannot push the table
// index out of range. Learned with Unfailing is stored as 5 and counts 2.
int EggPedigree::Count() const {
    return static_cast<int>(Holds(honours, EggHonour::Learned)) +
           static_cast<int>(Holds(honours, EggHonour::Cherished)) +
           static_cast<int>(Holds(honours, EggHonour::Unfailing));
}

// Derived at each call from honours and generation, so no stored rarity can disagree with them.
EggRarity EggPedigree::Rarity() const { return LookOf(*this).rarity; }
std::string_view EggPedigree::RarityName() const { return LookOf(*this).name; }
EggPedigree::Colour EggPedigree::RarityTint() const { return LookOf(*this).tint; }
EggPedigree::Colour EggPedigree::GlowBottom() const { return LookOf(*this).glowBottom; }
EggPedigree::Colour EggPedigree::GlowTop() const { return LookOf(*this).glowTop; }

std::vector<std::string> EggPedigree::Describe() const {
    std::vector<std::string> texts;
    if (Holds(honours, EggHonour::Learned)) texts.emplace_back("Savante");
    if (Holds(honours, EggHonour::Cherished)) texts.emplace_back("Choyée");
    if (Holds(honours, EggHonour::Unfailing)) texts.emplace_back("Jamais négligée");
    // Independent of the honours: an egg with none at generation 3 shows this text yet remains
    // Commun.
    if (generation >= SealGeneration)
        texts.push_back("Sceau de lignée · " + std::to_string(generation) + "ᵉ génération");
    return texts;
}

}  // namespace Tovrelune::Core::Creature
