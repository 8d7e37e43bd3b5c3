// Loads the periods of the day from assets/sky/SkyPeriods.json and paints each period's sky faces
// (gradient, sun or moon, stars, clouds) so the window's skies need no picture files. A missing
// or bad file falls back to the built-in copy; nothing here throws.
#pragma once

#include "gameplay/assets/AssetFields.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/staging/SkyPeriod.h"

#include "engine/render/SkyLook.h"

#include "engine/assets/AssetSource.h"
#include <vector>

namespace Tovrelune::Gameplay {

class SkyPeriodLoader {
public:
    SkyPeriodLoader() = delete;

    static constexpr const char* PeriodsFile = "sky/SkyPeriods.json";

    // The asset as written: the periods with the look of each one's sky, before any painting.
    struct Authored {
        struct Period {
            SkyPeriod period;
            bool hasSky = false;
            Engine::SkyLook look;
            glm::vec4 skyTint{0.5f, 0.5f, 0.5f, 0.5f};
            float skyExposure = 1.0f;
        };
        int faceSize = 128;  // pixels per sky face, 16..512
        std::vector<Period> periods;
    };

    // From AssetFolder::Source(), every problem written to the log.
    static std::vector<SkyPeriod> Load();
    // From `source`; problems go to `report`. Periods out of chronological order are warned about.
    static std::vector<SkyPeriod> Load(const Engine::AssetSource& source, AssetReport& report);
    // The periods compiled into the game.
    static std::vector<SkyPeriod> BuiltIn(AssetReport& report);

    // Paints every sky of the asset into a Sky material (its faces, tint and exposure).
    static std::vector<SkyPeriod> Paint(const Authored& authored);

    static void Read(AssetFields& fields, Authored& authored);
    static void Read(AssetFields& fields, Authored::Period& period);
    // The sky object: colours, the sun or moon as [elevation, heading] degrees (heading 0 looks
    // through the window, as the light's angles do), stars, clouds, tint and exposure.
    static void ReadSky(AssetFields& fields, Authored::Period& period);
};

}  // namespace Tovrelune::Gameplay
