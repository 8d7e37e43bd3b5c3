// An egg put aside in the collection at renaissance, to be brooded later.
#pragma once

#include "core/creature/EggPedigree.h"
#include "core/creature/Genetics.h"
#include "core/creature/Lineage.h"
#include "core/creature/RoundTripDate.h"

#include <string>

namespace Tovrelune::Core::Creature {

class CreatureState;

// Persisted record; fields are the save's keys, in order.
struct StoredEgg {
    Lineage lineage = Lineage::Feu;  // the mother's
    Genetics genetics;               // already inherited for the future creature
    EggPedigree pedigree;            // the mother's honours
    std::string laidUtc;             // round-trip text, e.g. "2026-12-22T23:20:01.1234567Z"
    // Whose egg it is: the mother's name and the form she reached (empty in eggs stored before
    // they were kept).
    std::string motherName;
    std::string motherForm;

    // Stores the laying date as round-trip text.
    void SetLaidUtc(UtcTime laid) { laidUtc = FormatRoundTripDate(laid); }

    // An egg with the mother's lineage (Feu when null), name and form, the given genetics and
    // pedigree (defaults when null) and `now` as laying date.
    static StoredEgg From(const CreatureState* mother, const Genetics* inherited, const EggPedigree* blason,
                          UtcTime now);
};

}  // namespace Tovrelune::Core::Creature
