// What Android's package manager knows about the installed game and about a downloaded package,
// read through the engine's Java bridge on the current activity. Neither call throws: trouble on
// the way gives the answer that keeps the player safe.
#pragma once

#include "engine/platform/IJavaBridge.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Tovrelune::Foundations::Update {

class AndroidPackages {
public:
    AndroidPackages() = delete;

    // Counts as the installed build when it cannot be read, so no published build is ever newer.
    static constexpr std::int32_t UnreadableBuild = std::numeric_limits<std::int32_t>::max();

    // The installed game's version code, read through `java`, or UnreadableBuild when anything
    // fails (no bridge, no activity, a Java exception).
    static std::int32_t InstalledBuild(Engine::IJavaBridge* java) noexcept;

    // True only when the archive at `apkPath` can be read and is this very game: the same package
    // name and the same set of signing certificates as the installed game. Anything else (an
    // unreadable archive, another package, other or no certificates, a failure) is false.
    static bool IsOwnPackage(Engine::IJavaBridge* java, const std::string& apkPath) noexcept;
};

}  // namespace Tovrelune::Foundations::Update
