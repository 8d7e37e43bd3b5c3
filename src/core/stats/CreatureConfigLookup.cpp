// Building the per-gauge index over the balance asset.
#include "core/stats/CreatureConfigLookup.h"

#include <stdexcept>

namespace Tovrelune::Core::Stats {

CreatureConfigLookup::CreatureConfigLookup(const CreatureConfig* config) : _config(config) {
    if (config == nullptr) throw std::invalid_argument("config");
    _trackedStats.reserve(config->stats.size());
    for (const StatDefinition& definition : config->stats) {
        // A gauge number outside the six would index past every per-gauge array: leave it out entirely.
        if (!IsValid(definition.id)) continue;
        _definitions[Index(definition.id)] = &definition;  // a later duplicate wins the slot
        _trackedStats.push_back(definition.id);
    }
}

}  // namespace Tovrelune::Core::Stats
