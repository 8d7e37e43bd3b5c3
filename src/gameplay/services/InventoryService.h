// What the player owns: a count per shop item, keyed by the item's save id. Kept in the save; the
// shop adds to it and feeding consumes from it.
#pragma once

#include "gameplay/care/ItemCategory.h"
#include "gameplay/care/ShopCatalog.h"
#include "gameplay/care/ShopItem.h"
#include "gameplay/services/ISavedPart.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovrelune::Gameplay {

class InventoryService : public Engine::Component, public ISavedPart {
public:
    // Editor-set: the items on sale and the starter allowance. May be null.
    std::shared_ptr<const ShopCatalog> catalog;

    // Raised after every change and after every load.
    Engine::Event<> Changed{_changed};

    const ShopCatalog* Catalog() const noexcept { return catalog.get(); }

    // 0 for a null item, else Count(item->Id()).
    std::int32_t Count(const ShopItem* item) const;
    // 0 for an empty id or one never counted, else the stored count.
    std::int32_t Count(std::string_view id) const;
    // Sum of the counts of the catalogue's items of that category (items owned but no longer in
    // the catalogue do not count); 0 without a catalogue.
    std::int32_t TotalOf(ItemCategory category) const;

    // Adds `amount` units (the count stops at the largest 32-bit value) and raises Changed;
    // nothing for a null item or an amount of 0 or less.
    void Add(const ShopItem* item, std::int32_t amount);
    // One unit fewer (the entry stays, possibly at 0) and Changed; false for a null item or one
    // not owned.
    bool TryConsume(const ShopItem* item);

    // Replaces the counts by the saved pairs (walked up to the shorter array; empty ids and counts
    // of 0 or less are dropped; a repeated id overwrites the earlier one; ids the catalogue does not
    // hold are kept, for the save), then adds the catalogue's starter allowance when
    // `grantStarter`, then raises Changed. Missing (null) arrays load nothing.
    void Load(const std::vector<std::string>* ids, const std::vector<std::int32_t>* counts, bool grantStarter);
    // Fills both arrays (cleared first) with every id owned more than 0 times and its count, at the
    // same positions, in the order the ids were first counted since the last load.
    void Save(std::vector<std::string>& ids, std::vector<std::int32_t>& counts) const;
    // inventoryIds and inventoryCounts; the starter allowance is granted when the record says it
    // was not handed out yet (starterGiven, which the bootstrap sets once every part has read).
    void WriteTo(Foundations::Save::SaveData& save) const override { Save(save.inventoryIds, save.inventoryCounts); }
    void ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin) override {
        Load(&save.inventoryIds, &save.inventoryCounts, !save.starterGiven);
    }

private:
    std::int32_t* Find(std::string_view id);
    const std::int32_t* Find(std::string_view id) const;
    void AddUnits(const std::string& id, std::int32_t amount);

    // In first-counted order; a shop holds a handful of items, so a list beats a map here.
    std::vector<std::pair<std::string, std::int32_t>> _counts;

    Engine::Signal<> _changed;
};

}  // namespace Tovrelune::Gameplay
