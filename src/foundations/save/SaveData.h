// Everything the save file holds: the creature, its stored eggs and the values of the gameplay services.
#pragma once

#include "core/creature/CreatureState.h"
#include "core/creature/StoredEgg.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tovrelune::Foundations::Save {

// Field names are the JSON keys, in this order.
struct SaveData {
    using TimePoint = std::chrono::system_clock::time_point;

    std::int32_t version = 1;  // always written as 1, not checked on load
    std::string lastSeenUtc;   // round-trip ISO 8601 text in UTC of the last save
    // The creature's persisted fields; empty when the file held none (the bootstrap then starts an egg).
    std::optional<Core::Creature::CreatureState> creature;
    std::int32_t softCurrency = 0;              // coin balance
    std::int32_t rewardedWatchedToday = 0;      // rewarded videos paid on rewardedDay
    std::string rewardedDay;                    // "yyyy-MM-dd", the local day those videos count for
    std::vector<std::string> inventoryIds;      // shop item ids
    std::vector<std::int32_t> inventoryCounts;  // count of each id, same positions as inventoryIds
    bool starterGiven = false;                  // the starter allowance has been handed out
    std::int32_t wakeHour = 0;                  // the player's chosen wake hour
    bool tutorialDone = false;
    bool pendingHatchSummary = false;                   // the summary of inherited traits waits to be shown
    std::vector<std::string> unlockedForms;             // form ids discovered so far
    std::vector<Core::Creature::StoredEgg> storedEggs;  // eggs kept for later, oldest first
    // The current egg still waits for its lineage to be chosen (files written before it read false).
    bool lineageChoicePending = false;
    // On a phone, a notification when the first need is about to turn critical (files written
    // before it read true).
    bool careReminder = true;
    // The player's comfort settings, added after the first releases: a file without them reads as
    // full volumes and ordinary text.
    float musicVolume = 1.0f;    // 0..1
    float effectsVolume = 1.0f;  // 0..1
    bool largerText = false;     // every label of the interface drawn larger
    // An egg was just put aside and the player has not yet said what to start again with (a basic
    // egg or one of the collection); the question comes back after a restart. Files written before
    // it read false.
    bool nextEggChoicePending = false;
    // Whether lastSeenUtc was read from trusted time; an absence measured from an untrusted stamp
    // is never granted more than untrusted time is. Files written before it read true: they were
    // always judged that way, and reading them as untrusted would cut every player's first absence
    // after the update to a few hours.
    bool lastSeenTrusted = true;
    // The device's own clock at that save, in the same form (empty in older files): how far the
    // device's clock moved since tells whether a server's answer can be believed at once.
    std::string lastSeenDeviceUtc;

    // lastSeenUtc as an instant; the device's current UTC time when the text is empty or unreadable,
    // so such a file counts as no absence.
    TimePoint LastSeenUtc() const;
    void SetLastSeenUtc(TimePoint utc);
    // lastSeenDeviceUtc as an instant; LastSeenUtc() when the text is empty or unreadable.
    TimePoint LastSeenDeviceUtc() const;
    void SetLastSeenDeviceUtc(TimePoint utc);
};

}  // namespace Tovrelune::Foundations::Save
