// The names under which an enumeration may be written in an asset ("Satiety"), beside its number.
// An asset type with an enumeration of its own specialises AssetEnum for it next to its reader.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"
#include "core/stats/StatId.h"
#include "gameplay/care/ItemCategory.h"

#include <array>
#include <string_view>

namespace Tovrelune::Gameplay {

template <class E>
struct AssetEnumValue {
    std::string_view name;
    E value;
};

// Specialisations hold `static constexpr std::array<AssetEnumValue<E>, N> Values`.
template <class E>
struct AssetEnum;

template <>
struct AssetEnum<Core::Stats::StatId> {
    using E = Core::Stats::StatId;
    static constexpr std::array<AssetEnumValue<E>, 6> Values{{
        {"Satiety", E::Satiety},
        {"Hygiene", E::Hygiene},
        {"Happiness", E::Happiness},
        {"Energy", E::Energy},
        {"Health", E::Health},
        {"Wisdom", E::Wisdom},
    }};
};

template <>
struct AssetEnum<Core::Creature::EvolutionStage> {
    using E = Core::Creature::EvolutionStage;
    static constexpr std::array<AssetEnumValue<E>, 6> Values{{
        {"Egg", E::Egg},
        {"Baby", E::Baby},
        {"Child", E::Child},
        {"Teen", E::Teen},
        {"Adult", E::Adult},
        {"Elder", E::Elder},
    }};
};

template <>
struct AssetEnum<Core::Creature::Lineage> {
    using E = Core::Creature::Lineage;
    static constexpr std::array<AssetEnumValue<E>, 2> Values{{
        {"Feu", E::Feu},
        {"Glace", E::Glace},
    }};
};

template <>
struct AssetEnum<ItemCategory> {
    using E = ItemCategory;
    static constexpr std::array<AssetEnumValue<E>, 3> Values{{
        {"Food", E::Food},
        {"Care", E::Care},
        {"Toy", E::Toy},
    }};
};

}  // namespace Tovrelune::Gameplay
