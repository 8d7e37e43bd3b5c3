// Giving from the bag, food or not: checks the stock, lets the controller accept or refuse the
// item, takes one unit out of the inventory, plays the item's sound (bites for food, a hum for a
// care product, a boop for a toy), has the creature say its line and asks for a save. The bag calls TryFeed
// with the item the player picked; only food raises the creature's relief (the controller's rule).
#pragma once

#include "gameplay/care/ShopItem.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tovrelune::Gameplay {

class CreatureController;
class GameSave;
class InventoryService;

class FeedService : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<InventoryService> inventory;
    Engine::Ref<GameSave> save;  // optional, asked for a save after each change

    // After a feeding went through, once the sound, the line and the save are done.
    Engine::Event<const ShopItem&> Fed{_fed};

    // True when the creature ate `item`: its effects applied (the controller raised ItemConsumed,
    // then Changed), one unit gone from the bag, a save asked for. False, with the unit kept and
    // nothing saved, without a controller, an inventory or an item; when none is left (the creature
    // says "Il n'y en a plus...", unless it is an egg); or when the controller refuses the item
    // (it raises ItemRefused with the reason).
    bool TryFeed(const ShopItem* item);

private:
    Engine::Signal<const ShopItem&> _fed;
};

}  // namespace Tovrelune::Gameplay
