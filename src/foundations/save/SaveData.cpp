// The save record's date property.
#include "foundations/save/SaveData.h"

#include "core/creature/RoundTripDate.h"

#include "engine/time/Clock.h"

namespace Tovrelune::Foundations::Save {

namespace Creature = Core::Creature;

// Converts the two saved date texts to instants and back; parsing goes into a local, and an
// unparsable text selects a fallback instead of an error.
SaveData::TimePoint SaveData::LastSeenUtc() const {
    TimePoint parsed{};
    if (Creature::TryParseRoundTripDate(lastSeenUtc, parsed)) return parsed;
    return Engine::Clock::UtcNow();
}

void SaveData::SetLastSeenUtc(TimePoint utc) { lastSeenUtc = Creature::FormatRoundTripDate(utc); }

SaveData::TimePoint SaveData::LastSeenDeviceUtc() const {
    TimePoint parsed{};
    if (Creature::TryParseRoundTripDate(lastSeenDeviceUtc, parsed)) return parsed;
    // With both texts unreadable, this ends at the device's current time.
    return LastSeenUtc();
}

void SaveData::SetLastSeenDeviceUtc(TimePoint utc) { lastSeenDeviceUtc = Creature::FormatRoundTripDate(utc); }

}  // namespace Tovrelune::Foundations::Save
