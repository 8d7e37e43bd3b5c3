// The version manifest ("version.json") that the publisher's web folder holds beside the package:
// one JSON object whose known keys fill these fields; a missing key leaves its default, an unknown
// one is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrelune::Foundations::Update {

struct PublishedVersion {
    // The package name used when the manifest names none.
    static constexpr std::string_view DefaultPackageFile = "Tovrelune-beta.apk";

    std::int32_t build = 0;  // "build": comparable with the installed game's Android version code
    std::string version;     // "version": the name the player reads
    std::string apk;         // "apk": the package's file name in the web folder
    std::string date;        // "date": publication date, not read by the game
    std::int64_t size = 0;   // "size": the package's size in bytes, for the progress text
    std::string notes;       // "notes": release notes, one item per line

    // Throws std::invalid_argument when the text is not one JSON object, or a known key holds a
    // value of the wrong kind (a "build" beyond 32 bits included). A null value counts as missing.
    static PublishedVersion Parse(std::string_view json);

    // "apk", or DefaultPackageFile when it is empty.
    std::string PackageFile() const;
};

}  // namespace Tovrelune::Foundations::Update
