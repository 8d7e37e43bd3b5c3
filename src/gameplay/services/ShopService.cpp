// A sale: coins out, one item in, saved, then announced.
#include "gameplay/services/ShopService.h"

#include "gameplay/GameSave.h"
#include "gameplay/services/EconomySounds.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"

namespace Tovrelune::Gameplay {

bool ShopService::CanAfford(const ShopItem* item) const {
    const PlayerWallet* purse = wallet.Get();
    return item != nullptr && purse != nullptr && purse->Coins() >= item->price;
}

bool ShopService::TryBuy(const ShopItem* item) {
    PlayerWallet* purse = wallet.Get();
    InventoryService* bag = inventory.Get();
    if (item == nullptr || purse == nullptr || bag == nullptr) return false;
    if (item->price <= 0) return false;
    if (purse->Coins() < item->price) return false;
    // The last gate: the item goes into the bag only once the coins have left, so a refused
    // payment leaves the inventory untouched.
    if (!purse->TrySpend(item->price)) return false;
    bag->Add(item, 1);
    // Asked for after both the coins and the item have moved, so the save covers the whole sale;
    // without a keeper the sale still goes through.
    if (GameSave* keeper = save.Get()) keeper->Request();
    if (EconomySounds* cue = sounds.Get()) cue->Cue(EconomySound::Purchase);
    _purchased.Raise(*item);
    return true;
}

}  // namespace Tovrelune::Gameplay
