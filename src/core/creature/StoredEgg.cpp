// Putting an egg aside in the collection.
#include "core/creature/StoredEgg.h"

#include "core/creature/CreatureState.h"

namespace Tovrelune::Core::Creature {

// Builds a stored egg by copying what it needs from the mother, the genetics and the pedigree.
// Each pointer may be null independently of the others, and the matching fields then keep their
// defaults.
StoredEgg StoredEgg::From(const CreatureState* mother, const Genetics* inherited, const EggPedigree* blason,
                          UtcTime now) {
    StoredEgg egg;
    if (mother != nullptr) {
        egg.lineage = mother->lineage;
        egg.motherName = mother->nickname;
        egg.motherForm = mother->speciesId;
    }
    if (inherited != nullptr) egg.genetics = *inherited;
    if (blason != nullptr) egg.pedigree = *blason;
    egg.SetLaidUtc(now);
    return egg;
}

}  // namespace Tovrelune::Core::Creature
