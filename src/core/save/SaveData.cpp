// The save record's date property.
#include "core/save/SaveData.h"

#include "core/creature/RoundTripDate.h"

#include "engine/time/Clock.h"

namespace Tovrelune::Core::Save {

// Presents the record's two date strings as time points, parsing on each read and formatting on
// each write. Unreadable text leads to a fallback: the device date gives way to the last-seen
// date, and that one to the current clock time.
SaveData::TimePoint SaveData::LastSeenUtc() const {
    TimePoint parsed{};
    if (Creature::TryParseRoundTripDate(lastSeenUtc, parsed)) return parsed;
    return Engine::Clock::UtcNow();
}

void SaveData::SetLastSeenUtc(TimePoint utc) { lastSeenUtc = Creature::FormatRoundTripDate(utc); }

SaveData::TimePoint SaveData::LastSeenDeviceUtc() const {
    TimePoint parsed{};
    if (Creature::TryParseRoundTripDate(lastSeenDeviceUtc, parsed)) return parsed;
    return LastSeenUtc();
}

void SaveData::SetLastSeenDeviceUtc(TimePoint utc) { lastSeenDeviceUtc = Creature::FormatRoundTripDate(utc); }

}  // namespace Tovrelune::Core::Save
