// Collects what loading assets found wrong, so every problem of a file is told at once.
#pragma once

#include "gameplay/assets/AssetIssue.h"

#include <cstddef>
#include <utility>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

class AssetReport {
public:
    void Add(AssetIssue issue) { _issues.push_back(std::move(issue)); }
    void Append(const AssetReport& other) { _issues.insert(_issues.end(), other._issues.begin(), other._issues.end()); }

    const std::vector<AssetIssue>& Issues() const { return _issues; }
    bool HasErrors() const;
    std::size_t ErrorCount() const;
    // The first error about exactly this field (path inside the file), or null.
    const AssetIssue* ErrorAbout(std::string_view field) const;
    bool Empty() const { return _issues.empty(); }

    // Writes every issue to the game's log: errors as errors, warnings as warnings.
    void Log() const;

private:
    std::vector<AssetIssue> _issues;
};

}  // namespace Tovrelune::Gameplay
