// Code-painted skies: faces line up with directions, the sun lands where it is aimed, and blended
// sky materials carry both sets of face names.
#include "engine/render/Material.h"
#include "engine/render/SkyFace.h"
#include "engine/render/SkyPainter.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(SkyFace, FaceCoordinatesRoundTripThroughDirections) {
    for (SkyFace face : AllSkyFaces) {
        for (const glm::vec2 uv : {glm::vec2(0.1f, 0.2f), glm::vec2(0.5f, 0.5f), glm::vec2(0.9f, 0.7f)}) {
            glm::vec2 back;
            EXPECT_EQ(SkyFaceFor(SkyFaceDirection(face, uv.x, uv.y), back), face);
            EXPECT_NEAR(back.x, uv.x, 1e-5f);
            EXPECT_NEAR(back.y, uv.y, 1e-5f);
        }
    }
    // Side faces are upright: the top row looks higher than the bottom row.
    EXPECT_GT(SkyFaceDirection(SkyFace::Left, 0.5f, 0.0f).y, SkyFaceDirection(SkyFace::Left, 0.5f, 1.0f).y);
    EXPECT_EQ(SkyTextureProperty(SkyFace::Down), "_DownTex");
    EXPECT_EQ(SkyTextureProperty(SkyFace::Front, SkySlot::Second), "_FrontTex2");
}

TEST(SkyPainter, SunIsPaintedWhereItIsAimedAndGradientRunsToTheZenith) {
    SkyLook look;
    look.cloudCover = 0.0f;
    look.sunDirection = glm::vec3(0.0f, 0.0f, 1.0f);  // on the horizon, straight ahead
    look.sunColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    look.sunGlow = 0.0f;
    const auto faces = SkyPainter::PaintFaces(look, 32);
    const auto& front = *faces[static_cast<int>(SkyFace::Front)];
    EXPECT_EQ(front.Width(), 32);
    const Color32 centre = front.GetPixel(16, 16);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    // Opposite the sun the sky has its own colours; up is the zenith colour.
    const Color32 behind = faces[static_cast<int>(SkyFace::Back)]->GetPixel(16, 16);
    EXPECT_LT(std::abs(behind.r - static_cast<int>(look.horizonColor.r * 255)), 40);
    const Color32 up = faces[static_cast<int>(SkyFace::Up)]->GetPixel(16, 16);
    EXPECT_NEAR(up.b / 255.0f, look.zenithColor.b, 0.02f);
    // The same look paints the same pictures.
    EXPECT_EQ(SkyPainter::PaintFaces(look, 32)[0]->Pixels(), faces[0]->Pixels());
}

TEST(SkyPainter, NightSkiesHaveStarsAndCloudsChangeWithCover) {
    SkyLook night;
    night.zenithColor = night.horizonColor = glm::vec4(0.02f, 0.03f, 0.1f, 1.0f);
    night.showSun = false;
    night.cloudCover = 0.0f;
    night.starDensity = 1.0f;
    const auto up = SkyPainter::PaintFaces(night, 128)[static_cast<int>(SkyFace::Up)];
    int bright = 0;
    for (const Color32& p : up->Pixels()) bright += p.r > 150 ? 1 : 0;
    EXPECT_GT(bright, 10);

    SkyLook overcast;
    overcast.showSun = false;
    overcast.cloudCover = 1.0f;
    overcast.zenithColor = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec4 cloudy = SkyPainter::ColorToward(overcast, glm::vec3(0.1f, 1.0f, 0.2f));
    EXPECT_GT(cloudy.r, 0.5f);  // white-ish cloud over a pure blue zenith
}

TEST(Material, SkyMaterialsStartWithNeutralTintAndEveryFaceName) {
    Material blended(ShaderKind::BlendedSky);
    for (SkyFace face : AllSkyFaces) {
        EXPECT_TRUE(blended.HasTexture(SkyTextureProperty(face, SkySlot::First)));
        EXPECT_TRUE(blended.HasTexture(SkyTextureProperty(face, SkySlot::Second)));
    }
    EXPECT_EQ(blended.GetColor("_Tint"), glm::vec4(0.5f));
    EXPECT_EQ(blended.GetFloat("_Exposure"), 1.0f);
    EXPECT_TRUE(blended.HasFloat("_Blend"));
    EXPECT_FALSE(Material(ShaderKind::Sky).HasFloat("_Blend"));
    EXPECT_FALSE(Material(ShaderKind::Lit).HasProperty("_Tint"));

    const auto sky = SkyPainter::MakeSkyMaterial(SkyLook{}, 8, "Midi");
    EXPECT_EQ(sky->Shader(), ShaderKind::Sky);
    EXPECT_NE(sky->GetTexture("_UpTex"), nullptr);

    // A copy is an independent material.
    Material copy = blended;
    copy.SetFloat("_Blend", 0.7f);
    EXPECT_EQ(blended.GetFloat("_Blend"), 0.0f);
}

}  // namespace
