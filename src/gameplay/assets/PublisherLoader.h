// Reads the publisher's settings from assets/Publisher.json. A missing or bad file (an address
// that is not http(s), a folder without its final slash) falls back to the built-in copy whole;
// nothing here throws.
#pragma once

#include "gameplay/assets/AssetFields.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/assets/PublisherSettings.h"

#include "engine/assets/AssetSource.h"

namespace Tovrelune::Gameplay {

class PublisherLoader {
public:
    PublisherLoader() = delete;

    static constexpr const char* FileName = "Publisher.json";

    // From the game's assets folder, every problem written to the log.
    static PublisherSettings Load();
    // From `source`; problems go to `report`. The built-in copy, else the record's defaults, when the
    // file is missing or any field is refused.
    static PublisherSettings Load(const Engine::AssetSource& source, AssetReport& report);

    static void Read(AssetFields& fields, PublisherSettings& settings);
};

}  // namespace Tovrelune::Gameplay
