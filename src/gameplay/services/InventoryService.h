// The items the player owns, counted by their save key. The shop and feeding complete it with
// adding and consuming; the bootstrap loads it at start (with the starter allowance of a new game)
// and reads it back at every save.
#pragma once

#include "gameplay/care/ShopCatalog.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovrelune::Gameplay {

class InventoryService : public Engine::Component {
public:
    // Editor-set. Without it every saved pair is kept and no starter is given.
    std::shared_ptr<const ShopCatalog> catalog;

    // Raised after every change and after every load.
    Engine::Event<> Changed;

    const ShopCatalog* Catalog() const { return catalog.get(); }
    // 0 for an empty id or one without entry.
    std::int32_t Count(std::string_view id) const;

    // Empties the stock, then keeps each pair of the two arrays (up to the shorter one) whose id is
    // not empty, whose count is positive and which the catalogue still sells (a repeated id
    // overwrites the earlier pair); with grantStarter, adds the catalogue's starter allowance.
    // Missing arrays load nothing. Raises Changed.
    void Load(const std::vector<std::string>* ids, const std::vector<std::int32_t>* counts, bool grantStarter);
    // Every entry with a positive count, in the order the ids were first counted.
    void Save(std::vector<std::string>& ids, std::vector<std::int32_t>& counts) const;

private:
    std::int32_t& Entry(const std::string& id);

    std::vector<std::pair<std::string, std::int32_t>> _counts;
};

}  // namespace Tovrelune::Gameplay
