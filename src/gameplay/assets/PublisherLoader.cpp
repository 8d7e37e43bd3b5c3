// The publisher file's keys and what each address must look like.
#include "gameplay/assets/PublisherLoader.h"

#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetLoader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Tovrelune::Gameplay {

namespace {

// "https://host/..." or "http://host/..." with a host and no white space or control character.
bool IsWebAddress(std::string_view address) {
    // Holds what follows the scheme; it is a view into `address`, so nothing is copied.
    std::string_view rest;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It is case-sensitive: a scheme in capitals is refused.
    if (address.rfind("https://", 0) == 0) {
        rest = address.substr(8);
    } else if (address.rfind("http://", 0) == 0) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // Refuses a scheme with nothing after it, and one followed directly by a third slash, which
    // leaves no host.
    if (rest.empty() || rest.front() == '/') return false;
    // The unsigned parameter matters: where char is signed, bytes above 0x7F would be negative and
    // count as control characters.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// Works on a copy and writes to `target` only once every check has passed, so a refused address
// leaves the earlier value in place.
void ReadAddress(AssetFields& fields, const char* key, std::string& target, bool folder) {
    std::string address = target;
    fields.Read(key, address);
    // Nothing new was read, so the value already held is kept without being checked.
    if (address == target) return;
    if (!IsWebAddress(address)) {
        fields.Refuse(key, "adresse web attendue (http:// ou https:// suivi d'un hote)");
    } else if (folder && address.back() != '/') {
        // back() is valid here because IsWebAddress has already ruled out an empty string. File
        // names are appended directly, so a folder ending in "android" would turn "version.json"
        // into "androidversion.json".
        fields.Refuse(key, "un dossier web se termine par \"/\"");
    } else {
        target = std::move(address);
    }
}

}  // namespace

void PublisherLoader::Read(AssetFields& fields, PublisherSettings& settings) {
    ReadAddress(fields, "timeProbeAddress", settings.timeProbeAddress, false);
    ReadAddress(fields, "updateFolder", settings.updateFolder, true);
    fields.Read("downloadStallSeconds", settings.downloadStallSeconds, AssetBound::Between(5, 300));
}

PublisherSettings PublisherLoader::Load() {
    AssetReport report;
    PublisherSettings settings = Load(AssetFolder::Source(), report);
    report.Log();
    return settings;
}

PublisherSettings PublisherLoader::Load(const Engine::AssetSource& source, AssetReport& report) {
    std::optional<PublisherSettings> loaded = AssetLoader::Load<PublisherSettings>(
        source, FileName, report, [](AssetFields& fields, PublisherSettings& settings) { Read(fields, settings); });
    return loaded ? std::move(*loaded) : PublisherSettings{};
}

}  // namespace Tovrelune::Gameplay
