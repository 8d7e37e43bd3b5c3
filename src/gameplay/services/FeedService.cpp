// An item given from the bag, from the stock check to the save.
#include "gameplay/services/FeedService.h"

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/InventoryService.h"

namespace Tovrelune::Gameplay {

namespace {

// A meal counts a little toward the care score, as a care action does.
constexpr float FeedingCareScoreBonus = 0.5f;

// Bites for food, a contented hum for a care product, a bouncy boop for a toy.
Audio::SoundBank::Entry Audio::SoundBank::*SoundOf(ItemCategory category) {
    switch (category) {
        case ItemCategory::Care: return &Audio::SoundBank::creatureCaress;
        case ItemCategory::Toy: return &Audio::SoundBank::creatureTap;
        case ItemCategory::Food: break;
    }
    return &Audio::SoundBank::creatureEat;
}

}  // namespace

bool FeedService::TryFeed(const ShopItem* item) {
    CreatureController* controller = creature.Get();
    InventoryService* bag = inventory.Get();
    if (controller == nullptr || bag == nullptr || item == nullptr) return false;

    if (bag->Count(item) <= 0) {
        controller->Say("Il n’y en a plus...");
        return false;
    }
    if (!controller->TryConsume(item, FeedingCareScoreBonus)) return false;

    bag->TryConsume(item);
    Audio::AudioService::Cue(Audio::AudioService::Of(SoundOf(item->category)));
    controller->Say(item->eatenLine);
    if (GameSave* keeper = save.Get()) keeper->Request();
    _fed.Raise(*item);
    return true;
}

}  // namespace Tovrelune::Gameplay
