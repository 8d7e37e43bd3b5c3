// The periods of the day: their fields, their painted skies and their order.
#include "gameplay/staging/SkyPeriodLoader.h"

#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetLoader.h"
#include "gameplay/staging/StagingFields.h"

#include "engine/math/Math.h"
#include "engine/render/Color32.h"
#include "engine/render/SkyFace.h"
#include "engine/render/SkyPainter.h"

#include <algorithm>
#include <string>

#include <optional>

namespace Tovrelune::Gameplay {

namespace {

// Read has two overloads, so its bare name would not say which one a template should call. The
// lambda settles on the one taking the whole Authored asset, and Load and BuiltIn both go through
// it, so a file and the built-in copy are read by the same rules.
auto Reader() {
    return [](AssetFields& fields, SkyPeriodLoader::Authored& authored) { SkyPeriodLoader::Read(fields, authored); };
}

// One face of a sky, sampled at its pixel centres.
std::shared_ptr<Engine::Texture> PaintFace(const Engine::SkyLook& look, Engine::SkyFace face, int size,
                                           const std::string& name) {
    auto texture = std::make_shared<Engine::Texture>(size, size);
    texture->SetName(name);
    // Rows follow one another in one block, pixel (x, y) at y * size + x. The factors are widened
    // before multiplying, so the product is not computed in int.
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel keeps u and v strictly inside 0..1: with size 16, x = 0 gives 0.03125
            // and x = 15 gives 0.96875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                Engine::Color32::FromColor(Engine::SkyPainter::ColorToward(look, Engine::SkyFaceDirection(face, u, v)));
        }
    }
    texture->SetPixels(std::move(pixels));
    return texture;
}

// No asset gives an empty list, for which SkyController::PeriodIndexFor answers -1.
std::vector<SkyPeriod> PaintOrEmpty(const std::optional<SkyPeriodLoader::Authored>& authored) {
    return authored ? SkyPeriodLoader::Paint(*authored) : std::vector<SkyPeriod>{};
}

}  // namespace

void SkyPeriodLoader::ReadSky(AssetFields& fields, Authored::Period& period) {
    Engine::SkyLook& look = period.look;
    StagingFields::ReadColor(fields, "zenithColor", look.zenithColor);
    StagingFields::ReadColor(fields, "horizonColor", look.horizonColor);
    StagingFields::ReadColor(fields, "groundColor", look.groundColor);
    fields.Read("horizonSoftness", look.horizonSoftness, AssetBound::Between(0.05, 1));
    // These angles stand when the key is absent or refused, since ReadVector then leaves its
    // target alone. The direction below is computed either way, so it replaces whatever
    // sunDirection the look started with.
    glm::vec2 sunAngles(8.0f, 0.0f);
    StagingFields::ReadVector(fields, "sunAngles", sunAngles);
    // Towards the sun: against the way a light with these angles shines.
    look.sunDirection = -(Engine::Math::Euler(sunAngles.x, sunAngles.y, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f));
    StagingFields::ReadColor(fields, "sunColor", look.sunColor);
    fields.Read("sunRadiusDegrees", look.sunRadiusDegrees, AssetBound::Between(0.1, 30));
    fields.Read("sunGlow", look.sunGlow, AssetBound::Between(0, 1));
    fields.Read("isMoon", look.isMoon);
    fields.Read("showSun", look.showSun);
    fields.Read("starDensity", look.starDensity, AssetBound::Between(0, 1));
    StagingFields::ReadColor(fields, "starColor", look.starColor);
    fields.Read("cloudCover", look.cloudCover, AssetBound::Between(0, 1));
    StagingFields::ReadColor(fields, "cloudColor", look.cloudColor);
    StagingFields::ReadColor(fields, "cloudShadeColor", look.cloudShadeColor);
    fields.Read("cloudScale", look.cloudScale, AssetBound::Between(0.1, 20));
    // Read as a signed number so that the bound can refuse negatives: cast to unsigned, -1 would
    // become 4294967295.
    std::int32_t seed = 1;
    fields.Read("seed", seed, AssetBound::AtLeast(0));
    look.seed = static_cast<std::uint32_t>(seed);
    // Tint and exposure go to the period and not to the look, so they are not painted into the
    // pixels: Paint sets them on the material beside the faces.
    StagingFields::ReadColor(fields, "tint", period.skyTint);
    fields.Read("exposure", period.skyExposure, AssetBound::Between(0, 8));
}

void SkyPeriodLoader::Read(AssetFields& fields, Authored::Period& period) {
    SkyPeriod& p = period.period;
    fields.Read("label", p.label);
    fields.Read("startHour", p.startHour, AssetBound::Between(0, 24));
    StagingFields::ReadColor(fields, "lightColor", p.lightColor);
    fields.Read("lightIntensity", p.lightIntensity, AssetBound::AtLeast(0));
    StagingFields::ReadVector(fields, "lightAngles", p.lightAngles);
    StagingFields::ReadColor(fields, "ambientSky", p.ambientSky);
    StagingFields::ReadColor(fields, "ambientEquator", p.ambientEquator);
    StagingFields::ReadColor(fields, "ambientGround", p.ambientGround);
    // The sky is optional. Without the key hasSky stays false, Paint makes no material and the
    // period drives the light alone.
    if (const AssetFields::Json* sky = fields.Find("sky")) {
        // Anything but an object is refused before hasSky is set, so Paint is not asked for a sky
        // nobody described.
        if (!sky->is_object()) {
            fields.Refuse("sky", "objet attendu (le ciel de la periode)");
            return;
        }
        // The nested reader writes to the same report and carries the path of the sky, so a
        // problem inside it is located within the whole asset.
        AssetFields skyFields(*sky, fields.File(), fields.PathOf("sky"), fields.Report());
        ReadSky(skyFields, period);
        skyFields.WarnUnknownKeys();
        period.hasSky = true;
    }
}

void SkyPeriodLoader::Read(AssetFields& fields, Authored& authored) {
    fields.Read("faceSize", authored.faceSize, AssetBound::Between(16, 512));
    fields.ReadList("periods", authored.periods,
                    [](AssetFields& element, Authored::Period& period) { Read(element, period); });
    // Starting at 1 gives each period a predecessor and skips empty and single lists. Equal start
    // hours pass.
    for (std::size_t i = 1; i < authored.periods.size(); ++i) {
        if (authored.periods[i].period.startHour < authored.periods[i - 1].period.startHour) {
            // Only a warning: the list is not sorted. The order matters because PeriodIndexFor
            // takes the last entry that has begun: with starts 6, 12, 9, hour 13 selects the one
            // at 9 instead of the one at 12.
            fields.Warn("periods", "periodes hors de l ordre chronologique (" + authored.periods[i].period.label +
                                       " commence avant " + authored.periods[i - 1].period.label + ")");
            // The first misplaced period is enough, so one asset gives at most one such warning.
            break;
        }
    }
}

// Turns the authored description into usable periods, in the same order and number. Each is
// painted anew from its look, so calling this again repeats all the pixel work and yields separate
// materials.
std::vector<SkyPeriod> SkyPeriodLoader::Paint(const Authored& authored) {
    std::vector<SkyPeriod> periods;
    periods.reserve(authored.periods.size());
    for (const Authored::Period& source : authored.periods) {
        SkyPeriod period = source.period;
        if (source.hasSky) {
            auto sky = std::make_shared<Engine::Material>(Engine::ShaderKind::Sky, "Ciel " + period.label);
            for (Engine::SkyFace face : Engine::AllSkyFaces) {
                // The window looks at the horizon: the zenith and the ground are never seen close up.
                const bool side = face != Engine::SkyFace::Up && face != Engine::SkyFace::Down;
                // A faceSize of 128 gives sides of 128 and an up and down face of 32 pixels. At 40
                // the quarter would be 10, so the floor of 16 applies.
                const int size = side ? authored.faceSize : std::max(16, authored.faceSize / 4);
                const std::string property = Engine::SkyTextureProperty(face);
                // The same property name is the material's slot for the face and the end of the
                // texture's name.
                sky->SetTexture(property, PaintFace(source.look, face, size, period.label + property));
            }
            sky->SetColor("_Tint", source.skyTint);
            sky->SetFloat("_Exposure", source.skyExposure);
            // The period holds its sky as a pointer to const, so faces, tint and exposure must all
            // be set before this hand-over.
            period.skybox = std::move(sky);
        }
        periods.push_back(std::move(period));
    }
    return periods;
}

std::vector<SkyPeriod> SkyPeriodLoader::Load() {
    AssetReport report;
    std::vector<SkyPeriod> periods = Load(AssetFolder::Source(), report);
    // The report lives only in this function, so it has to be logged before returning or its
    // problems would be lost.
    report.Log();
    return periods;
}

std::vector<SkyPeriod> SkyPeriodLoader::Load(const Engine::AssetSource& source, AssetReport& report) {
    return PaintOrEmpty(AssetLoader::Load<Authored>(source, PeriodsFile, report, Reader()));
}

// Skips the asset source altogether. As with the overload taking a source, logging the report is
// left to the caller.
std::vector<SkyPeriod> SkyPeriodLoader::BuiltIn(AssetReport& report) {
    return PaintOrEmpty(AssetLoader::LoadBuiltIn<Authored>(PeriodsFile, report, Reader()));
}

}  // namespace Tovrelune::Gameplay
