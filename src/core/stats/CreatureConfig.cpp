// Looking gauges up in the balance asset by their id.
#include "core/stats/CreatureConfig.h"

#include <stdexcept>

namespace Tovrelune::Core::Stats {

// Searches the gauge list from the front, with Get built on TryGet and turning a miss into an
// exception.
const StatDefinition& CreatureConfig::Get(StatId id) const {
    const StatDefinition* definition = nullptr;
    if (TryGet(id, definition)) return *definition;
    throw std::out_of_range("Jauge " + ToString(id) + " absente de " + name + ". Ajoute-la dans l'inspecteur.");
}

bool CreatureConfig::TryGet(StatId id, const StatDefinition*& definition) const {
    for (const StatDefinition& candidate : stats) {
        if (candidate.id == id) {
            // Points into the list itself, so it holds only while `stats` is not resized or
            // replaced.
            definition = &candidate;
            return true;
        }
    }
    definition = nullptr;
    return false;
}

}  // namespace Tovrelune::Core::Stats
