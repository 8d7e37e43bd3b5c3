// What the publisher of a build sets without recompiling: where the trusted time comes from and the
// web folder that holds the update manifest and packages. Read from assets/Publisher.json.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Gameplay {

struct PublisherSettings {
    // An HTTPS endpoint answering a HEAD request with an empty 204 and the standard Date header.
    std::string timeProbeAddress = "https://connectivitycheck.gstatic.com/generate_204";
    // The publisher's web folder: file names ("version.json", the package) are appended to it, so it
    // ends with a slash.
    std::string updateFolder = "https://telechargement.tovrelune.fr/android/";
    // A package download that receives nothing for this many seconds fails (5..300).
    std::int32_t downloadStallSeconds = 30;
};

}  // namespace Tovrelune::Gameplay
