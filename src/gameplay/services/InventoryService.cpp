// Item counts, their load with the starter allowance, and their save as two parallel arrays.
#include "gameplay/services/InventoryService.h"

#include <algorithm>
#include <limits>

namespace Tovrelune::Gameplay {

namespace {

// Holds the stock as a list of id and count pairs, which counting, adding, consuming and loading
// all search through Find. This sum is made in 64 bits and capped, so 2147483647 plus 1 stays
// 2147483647 instead of wrapping to a negative count. Entries used up stay in the list at 0, and
// Save skips them. Load rebuilds the whole list before it raises Changed.
std::int32_t SaturatingSum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The pointer leads into the vector, so it holds only until the next entry is added or the list is
// cleared.
std::int32_t* InventoryService::Find(std::string_view id) {
    for (auto& [key, count] : _counts) {
        if (key == id) return &count;
    }
    return nullptr;
}

const std::int32_t* InventoryService::Find(std::string_view id) const {
    // The cast selects the other overload, which changes nothing itself; without it this method
    // would call itself for ever.
    return const_cast<InventoryService*>(this)->Find(id);
}

std::int32_t InventoryService::Count(const ShopItem* item) const { return item ? Count(item->Id()) : 0; }

std::int32_t InventoryService::Count(std::string_view id) const {
    if (id.empty()) return 0;
    const std::int32_t* count = Find(id);
    return count ? *count : 0;
}

std::int32_t InventoryService::TotalOf(ItemCategory category) const {
    if (!catalog) return 0;
    std::int32_t total = 0;
    for (const auto& item : catalog->items) {
        if (item && item->category == category) total = SaturatingSum(total, Count(item->Id()));
    }
    return total;
}

void InventoryService::AddUnits(const std::string& id, std::int32_t amount) {
    if (std::int32_t* count = Find(id)) {
        *count = SaturatingSum(*count, amount);
    } else {
        _counts.emplace_back(id, amount);
    }
}

void InventoryService::Add(const ShopItem* item, std::int32_t amount) {
    if (!item || amount <= 0) return;
    AddUnits(item->Id(), amount);
    _changed.Raise();
}

bool InventoryService::TryConsume(const ShopItem* item) {
    if (!item) return false;
    std::int32_t* count = Find(item->Id());
    // An entry left at 0 counts as not owned, which keeps the count from going negative.
    if (!count || *count <= 0) return false;
    --*count;
    _changed.Raise();
    return true;
}

void InventoryService::Load(const std::vector<std::string>* ids, const std::vector<std::int32_t>* counts,
                            bool grantStarter) {
    _counts.clear();
    // Three ids with two counts give two pairs; the third id is ignored.
    const std::size_t pairs = ids && counts ? std::min(ids->size(), counts->size()) : 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::string& id = (*ids)[i];
        const std::int32_t count = (*counts)[i];
        // Dropped before the lookup, so a repeated id with 0 does not erase the earlier count: 3
        // then 0 keeps 3, while 3 then 5 gives 5.
        if (id.empty() || count <= 0) continue;
        // An id the catalogue lacks (an item file missing, an item no longer sold) is kept as it
        // is: it does not count nor show, but the next save keeps the player's stock of it.
        if (std::int32_t* stored = Find(id)) {
            *stored = count;
        } else {
            _counts.emplace_back(id, count);
        }
    }
    if (grantStarter && catalog && catalog->starterItem && catalog->starterCount > 0) {
        // Comes on top of the saved stock, 5 saved and 2 granted making 7. AddUnits raises no
        // event, so the load raises Changed once.
        AddUnits(catalog->starterItem->Id(), catalog->starterCount);
    }
    _changed.Raise();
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
