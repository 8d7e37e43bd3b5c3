// Names of the absence verdicts, as the start-up log prints them.
#include "foundations/clock/OfflineVerdict.h"

namespace Tovrelune::Foundations::Clock {

std::string_view NameOf(OfflineVerdict verdict) {
    switch (verdict) {
        case OfflineVerdict::Normal: return "Normal";
        case OfflineVerdict::Capped: return "Capped";
        case OfflineVerdict::ClockRollback: return "ClockRollback";
        case OfflineVerdict::Untrusted: return "Untrusted";
    }
    return "Unknown";
}

}  // namespace Tovrelune::Foundations::Clock
