// Loading and saving the player's stock of items.
#include "gameplay/services/InventoryService.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

std::int32_t InventoryService::Count(std::string_view id) const {
    if (id.empty()) return 0;
    for (const auto& [owned, count] : _counts) {
        if (owned == id) return count;
    }
    return 0;
}

std::int32_t& InventoryService::Entry(const std::string& id) {
    for (auto& [owned, count] : _counts) {
        if (owned == id) return count;
    }
    return _counts.emplace_back(id, 0).second;
}

void InventoryService::Load(const std::vector<std::string>* ids, const std::vector<std::int32_t>* counts,
                            bool grantStarter) {
    _counts.clear();
    if (ids != nullptr && counts != nullptr) {
        const std::size_t pairs = std::min(ids->size(), counts->size());
        for (std::size_t index = 0; index < pairs; ++index) {
            const std::string& id = (*ids)[index];
            const std::int32_t count = (*counts)[index];
            if (id.empty() || count <= 0) continue;
            // An item the catalogue no longer sells is dropped, and vanishes at the next save.
            if (catalog != nullptr && catalog->Find(id) == nullptr) continue;
            Entry(id) = count;
        }
    }
    if (grantStarter && catalog != nullptr && catalog->starterItem != nullptr) {
        Entry(catalog->starterItem->Id()) += catalog->starterCount;
    }
    Changed.Raise();
}

void InventoryService::Save(std::vector<std::string>& ids, std::vector<std::int32_t>& counts) const {
    ids.clear();
    counts.clear();
    for (const auto& [id, count] : _counts) {
        if (count <= 0) continue;
        ids.push_back(id);
        counts.push_back(count);
    }
}

}  // namespace Tovrelune::Gameplay
