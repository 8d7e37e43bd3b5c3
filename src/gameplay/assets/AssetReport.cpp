// Counting and logging the problems found while loading assets.
#include "gameplay/assets/AssetReport.h"

#include "engine/platform/Log.h"

namespace Tovrelune::Gameplay {

bool AssetReport::HasErrors() const { return ErrorCount() > 0; }

// Counted afresh on each call. AssetLoader::Parse compares the count before and after reading a
// file, so errors left by earlier files do not fail the next one.
std::size_t AssetReport::ErrorCount() const {
    std::size_t count = 0;
    for (const AssetIssue& issue : _issues) count += issue.level == AssetIssue::Level::Error ? 1 : 0;
    return count;
}

// The whole path must match: "stats" does not find an error about "stats[2].decayPerHour". The
// pointer leads into _issues, so a later Add or Append may invalidate it.
const AssetIssue* AssetReport::ErrorAbout(std::string_view field) const {
    for (const AssetIssue& issue : _issues) {
        if (issue.level == AssetIssue::Level::Error && issue.field == field) return &issue;
    }
    return nullptr;
}

void AssetReport::Log() const {
    for (const AssetIssue& issue : _issues) {
        if (issue.level == AssetIssue::Level::Error) {
            Engine::Log::Error(issue.Text());
        } else {
            Engine::Log::Warning(issue.Text());
        }
    }
}

}  // namespace Tovrelune::Gameplay
