// The honours an egg carries from the creature that laid it, and the rarity they make.
#pragma once

#include "core/creature/EggHonour.h"
#include "core/creature/EggRarity.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::Core::Creature {

class CreatureState;

// Persisted record; fields are the save's keys, in order. Never changed once laid.
struct EggPedigree {
    // Red, green, blue, alpha in 0..1.
    using Colour = std::array<float, 4>;

    EggHonour honours = EggHonour::None;  // written as its number
    std::int32_t generation = 0;          // the mother's rank in her line at laying time

    // The pedigree of an egg laid by `mother` whose wisdom gauge reads `wisdom`; empty when mother is null.
    static EggPedigree From(const CreatureState* mother, float wisdom);

    // Honours held, 0..3.
    int Count() const;

    EggRarity Rarity() const;
    // "Ordinaire", "Peu commun", "Rare", "Épique" or "Légendaire".
    std::string_view RarityName() const;
    Colour RarityTint() const;
    // The egg's two-colour outline; fully transparent means no outline.
    Colour GlowBottom() const;
    Colour GlowTop() const;

    // The honour texts in display order, computed afresh at each call:
    // "Savante", "Choyée", "Jamais négligée", then "Sceau de lignée · Nᵉ génération" from generation 3.
    std::vector<std::string> Describe() const;
};

}  // namespace Tovrelune::Core::Creature
