// The save record's date property.
#include "core/save/SaveData.h"

#include "core/creature/RoundTripDate.h"

#include "engine/time/Clock.h"

namespace Tovrelune::Core::Save {

SaveData::TimePoint SaveData::LastSeenUtc() const {
    TimePoint parsed{};
    if (Creature::TryParseRoundTripDate(lastSeenUtc, parsed)) return parsed;
    // Without a readable date the clock is read anew on each call, so a caller that needs one
    // fixed instant must keep the first result.
    return Engine::Clock::UtcNow();
}

void SaveData::SetLastSeenUtc(TimePoint utc) { lastSeenUtc = Creature::FormatRoundTripDate(utc); }

}  // namespace Tovrelune::Core::Save
