// Buying items with coins: checks the price against the wallet, moves the coins out and one unit
// of the item into the inventory, saves at once and plays the sale's sound. Shows nothing: the
// shop panel asks it and tells the player.
#pragma once

#include "gameplay/care/ShopItem.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tovrelune::Gameplay {

class EconomySounds;
class GameSave;
class InventoryService;
class PlayerWallet;

class ShopService : public Engine::Component {
public:
    // Editor-set, each optional.
    Engine::Ref<PlayerWallet> wallet;
    Engine::Ref<InventoryService> inventory;
    Engine::Ref<GameSave> save;         // optional, asked for a save after each change
    Engine::Ref<EconomySounds> sounds;  // without it a sale is silent

    // After a sale went through, with the item bought.
    Engine::Event<const ShopItem&> Purchased{_purchased};

    // The item and the wallet are there and the balance covers the price (a free item passes).
    bool CanAfford(const ShopItem* item) const;
    // Buys one unit: the wallet's Changed, the inventory's Changed, the save asked for, the sale's
    // sound, then Purchased. False, with nothing changed, raised or played, without an item, a
    // wallet or an inventory, for a price of 0 or less (a free item cannot be bought), or when the
    // balance is short.
    bool TryBuy(const ShopItem* item);

private:
    Engine::Signal<const ShopItem&> _purchased;
};

}  // namespace Tovrelune::Gameplay
