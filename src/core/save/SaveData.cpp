// The save record's date property.
#include "core/save/SaveData.h"

#include "core/save/UtcDateText.h"

namespace Tovrelune::Core::Save {

SaveData::TimePoint SaveData::LastSeenUtc() const {
    if (const auto parsed = UtcDateText::Parse(lastSeenUtc)) return *parsed;
    return std::chrono::system_clock::now();
}

void SaveData::SetLastSeenUtc(TimePoint utc) { lastSeenUtc = UtcDateText::Format(utc); }

}  // namespace Tovrelune::Core::Save
