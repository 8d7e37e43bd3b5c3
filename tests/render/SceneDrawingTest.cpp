// The 3D passes read back as pixels: a lit sphere where the camera projects it, the colour override,
// three-colour ambient, the blended sky (blend, tint, exposure, rotation) and the blob shadow.
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <stb_image.h>

#include "RenderFixture.h"

namespace Engine::Sdl::Testing {
namespace {

// Used both as the clear colour and, scaled by 255, as the expected background bytes. Blue comes
// to 25.5, right on a rounding boundary, so comparisons with the background need a tolerance of
// one level.
constexpr glm::vec4 Clear{0.08f, 0.08f, 0.10f, 1.0f};

// Tests call Begin, issue their draws, then call Finish and measure the image it returns. Project
// ties the two halves together: it uses the same view and projection that Begin hands to the
// renderer, so a world point can be looked up in the picture without hard-coded pixel positions.
class SceneDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // GTEST_SKIP and ASSERT_* only leave the function they are written in, so a skip or
        // failure inside the base SetUp still returns here. Without this check the code below
        // would go on to use a renderer that may not have been set up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The camera stands 4 units in front of the origin and looks slightly down at (0, 1, 0).
        // That target therefore projects to the middle of the frame, which is why many tests place
        // their sphere there.
        view = glm::lookAt(glm::vec3(0.0f, 1.2f, 4.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        projection =
            glm::perspective(glm::radians(50.0f), static_cast<float>(width) / static_cast<float>(height), 0.1f, 100.0f);
        const MeshBuffers buffers = MakeSphere(0.5f, 24, 48);
        sphere = renderer->UploadMesh(View(buffers));
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use the sphere without checking it again.
        ASSERT_TRUE(sphere);
    }

    // Where the camera puts a world point, in frame pixels from the top-left corner.
    glm::ivec2 Project(glm::vec3 world) const {
        // The division by w turns clip space into -1..1 device coordinates. It only makes sense
        // for points in front of the camera, where w is positive, and nothing here checks that.
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Device x from -1 to 1 becomes 0 to width. Device y points up while pixel rows count
        // down, hence the minus: y = 1 gives row 0 and y = -1 gives height. The casts truncate,
        // and a point outside the view gives coordinates outside the image.
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)),
                static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height))};
    }

    // The camera and lighting are sent again for each frame, so a test may replace the view member
    // beforehand and both the renderer and Project will follow it.
    void Begin(const SceneLighting& lighting = {}) {
        renderer->BeginFrame(width, height, Clear);
        renderer->SetCamera(view, projection);
        renderer->SetLighting(lighting);
    }

    // Pixels are read after EndFrame, so that the frame is complete, and before Swap, after which
    // a back buffer's contents are no longer guaranteed. The image is kept as an artefact before
    // any expectation runs, so a failing test still leaves its picture behind.
    PixelImage Finish(const std::string& artefact) {
        renderer->EndFrame();
        PixelImage image = renderer->ReadPixels();
        Keep(image, artefact);
        window->Swap();
        return image;
    }

    // With all 16 texels alike, filtering and texture coordinates cannot change the sampled
    // colour, so a test can compare against the exact colour it passed in.
    TextureHandle Solid(glm::u8vec4 color) {
        const auto pixels = SolidPixels(4, 4, color);
        return renderer->UploadTexture(4, 4, pixels);
    }

    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    MeshHandle sphere;
};

TEST_F(SceneDrawingTest, LitSphereAppearsWhereTheCameraProjectsIt) {
    SceneLighting lighting;
    lighting.lightDirection = {1.0f, -1.0f, -1.0f};  // from the upper left, in front
    Begin(lighting);
    // Off centre by more than the radius of 0.5: the sphere spans x from 0.2 to 1.2, which leaves
    // its mirror position at x = -0.7 empty for the background check.
    const glm::vec3 centre(0.7f, 1.0f, 0.0f);
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), centre), SurfaceLook{});
    const PixelImage image = Finish("lit-sphere");

    const glm::ivec2 at = Project(centre);
    const glm::u8vec4 background = glm::u8vec4(glm::round(Clear * 255.0f));
    EXPECT_GT(ChannelDistance(image.At(at.x, at.y), background), 60) << "the sphere covers its projected centre";
    const glm::ivec2 mirror = Project(glm::vec3(-centre.x, centre.y, centre.z));
    EXPECT_LE(ChannelDistance(image.At(mirror.x, mirror.y), background), 1) << "nothing where no sphere is";

    // The radius in pixels is measured by projecting a point 0.5 to the right of the centre at the
    // same depth. It therefore follows the frame size and field of view.
    const int radius = Project(centre + glm::vec3(0.5f, 0.0f, 0.0f)).x - at.x;
    // Keeps the two sampling points below well apart; with a radius of 21 the step is still 10
    // pixels. It is fatal because a tiny or negative radius would make the brightness comparison
    // meaningless.
    ASSERT_GT(radius, 20);
    // Half the radius along both axes puts the samples about 0.71 of a radius from the centre,
    // inside the disc and clear of its edge.
    const int step = radius / 2;
    // Negative y is up in pixel coordinates, so this patch is on the upper left, facing the light,
    // and the next one is diagonally opposite.
    const float litSide = MeanColor(image, at + glm::ivec2(-step, -step), 2).g;
    const float shadedSide = MeanColor(image, at + glm::ivec2(step, step), 2).g;
    EXPECT_GT(litSide, shadedSide + 40.0f) << "the side facing the sun is brighter";
    EXPECT_EQ(renderer->LastFrame().meshDraws, 1);
}

// Each colour gets a frame of its own. The patch is sampled at the sphere's centre, and the
// channel set to 1.0 must lead both others by 50 levels. The closest pair is mint's green over
// blue, 1.0 against 0.6, or 102 levels at full brightness.
TEST_F(SceneDrawingTest, ColourOverrideChangesThePixelsOfTheSphere) {
    const glm::vec3 centre(0.0f, 1.0f, 0.0f);
    struct Override {
        const char* name;
        glm::vec4 color;
        int dominant;  // channel that must lead
    };
    const Override overrides[] = {{"coral", {1.0f, 0.35f, 0.3f, 1.0f}, 0},
                                  {"mint", {0.3f, 1.0f, 0.6f, 1.0f}, 1},
                                  {"ice", {0.3f, 0.5f, 1.0f, 1.0f}, 2}};
    for (const Override& o : overrides) {
        Begin();
        SurfaceLook look;
        look.color = o.color;
        renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), centre), look);
        const PixelImage image = Finish(std::string("override-") + o.name);
        const glm::vec4 mean = MeanColor(image, Project(centre), 3);
        for (int channel = 0; channel < 3; ++channel) {
            if (channel != o.dominant) {
                EXPECT_GT(mean[o.dominant], mean[channel] + 50.0f) << o.name << " channel " << channel;
            }
        }
    }
}

TEST_F(SceneDrawingTest, AmbientBlendsSkyEquatorAndGroundByTheNormal) {
    SceneLighting lighting;
    // With the directional light off, only the ambient term colours the sphere. Giving each of the
    // three ambient colours a channel to itself lets the red, green and blue of a pixel show how
    // much each one contributed.
    lighting.lightIntensity = 0.0f;
    lighting.ambientSky = {0.0f, 0.0f, 1.0f};
    lighting.ambientEquator = {0.0f, 1.0f, 0.0f};
    lighting.ambientGround = {1.0f, 0.0f, 0.0f};
    Begin(lighting);
    const glm::vec3 centre(0.0f, 1.0f, 0.0f);
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), centre), SurfaceLook{});
    const PixelImage image = Finish("ambient");
    const glm::ivec2 at = Project(centre);
    // The top of the sphere has the smaller row number, so the subtraction runs from the centre to
    // the top to give a positive radius.
    const int radius = at.y - Project(centre + glm::vec3(0.0f, 0.5f, 0.0f)).y;
    // Nine tenths of the way out, the normal points mostly up while the patch stays off the
    // silhouette, where background would mix in. Some equator colour remains in such a normal, so
    // the margins at top and bottom are 60 levels against 150 in the middle. Multiplying before
    // dividing keeps the integer result from collapsing to zero.
    const glm::vec4 top = MeanColor(image, at - glm::ivec2(0, radius * 9 / 10), 1);
    const glm::vec4 middle = MeanColor(image, at, 2);
    const glm::vec4 bottom = MeanColor(image, at + glm::ivec2(0, radius * 9 / 10), 1);
    EXPECT_GT(top.b, top.g + 60.0f) << "normals pointing up take the sky colour";
    EXPECT_GT(middle.g, middle.r + 150.0f) << "a normal facing the horizon takes the equator colour";
    EXPECT_GT(middle.g, middle.b + 150.0f);
    EXPECT_GT(bottom.r, bottom.g + 60.0f) << "normals pointing down take the ground colour";
}

TEST_F(SceneDrawingTest, SkyBlendTintAndExposure) {
    const TextureHandle red = Solid({200, 40, 40, 255});
    const TextureHandle blue = Solid({40, 40, 200, 255});
    struct Case {
        const char* name;
        float blend;
        glm::vec4 tint;
        float exposure;
        glm::vec3 expected;
    };
    // The expected values follow from mix(first, second, blend) * tint * 2 * exposure, with a tint
    // of 0.5 as neutral. For dark-tint, (40, 40, 200) * 0.25 * 2 gives (20, 20, 100); for halfway,
    // red is (200 + 40) / 2 = 120. The blend works directly on the stored byte values, without a
    // gamma conversion.
    const Case cases[] = {
        {"first", 0.0f, glm::vec4(0.5f), 1.0f, {200, 40, 40}},
        {"second", 1.0f, glm::vec4(0.5f), 1.0f, {40, 40, 200}},
        {"halfway", 0.5f, glm::vec4(0.5f), 1.0f, {120, 40, 120}},
        {"half-exposure", 0.0f, glm::vec4(0.5f), 0.5f, {100, 20, 20}},
        {"dark-tint", 1.0f, glm::vec4(0.25f), 1.0f, {20, 20, 100}},
    };
    for (const Case& c : cases) {
        BlendedSky sky;
        // All faces share one colour, so the result does not depend on which face the camera
        // happens to see.
        sky.first.fill(red);
        sky.second.fill(blue);
        sky.blend = c.blend;
        sky.tint = c.tint;
        sky.exposure = c.exposure;
        Begin();
        renderer->DrawSky(sky);
        const PixelImage image = Finish(std::string("sky-") + c.name);
        const glm::vec4 mean = MeanColor(image, {width / 2, height / 2}, 4);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(mean[channel], c.expected[channel], 3.0f) << c.name << " channel " << channel;
        }
    }
}

TEST_F(SceneDrawingTest, SkyFacesAreUprightAndTurnAboutTheVerticalAxis) {
    // The camera looks along -Z: the Back face. Its image is split red | blue.
    std::vector<std::uint8_t> split = SolidPixels(2, 1, {0, 0, 0, 255});
    split[0] = 220;  // left texel red
    // Four bytes per texel: index 6 is byte 2, the blue channel, of the second texel.
    split[6] = 220;  // right texel blue
    const TextureHandle back = renderer->UploadTexture(2, 1, split, TextureSettings{false, false, false});
    BlendedSky sky;
    sky.first.fill(Solid({90, 90, 90, 255}));
    sky.first[static_cast<std::size_t>(BlendedSky::Face::Back)] = back;
    sky.first[static_cast<std::size_t>(BlendedSky::Face::Right)] = Solid({200, 0, 200, 255});
    sky.first[static_cast<std::size_t>(BlendedSky::Face::Left)] = Solid({220, 220, 0, 255});
    // With both skies alike, the blend factor cannot influence the result, leaving only the face
    // and the rotation to be tested.
    sky.second = sky.first;
    // Replaces the view from SetUp before Begin sends it. Looking level along -Z puts the seam
    // between the red and blue halves on the middle column, so samples 60 pixels to either side
    // fall in different halves.
    view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    Begin();
    renderer->DrawSky(sky);
    PixelImage image = Finish("sky-back-face");
    const glm::vec4 left = MeanColor(image, {width / 2 - 60, height / 2}, 3);
    const glm::vec4 right = MeanColor(image, {width / 2 + 60, height / 2}, 3);
    EXPECT_GT(left.r, left.b + 150.0f) << "the image's left half shows on the left";
    EXPECT_GT(right.b, right.r + 150.0f);

    // A positive quarter turn brings the Right face in front of the camera and a negative one the
    // Left face. The distinct colours of the two faces expose a reversed sign.
    const struct {
        float degrees;
        glm::vec3 expected;
        const char* name;
    } turns[] = {{90.0f, {200, 0, 200}, "right-face"}, {-90.0f, {220, 220, 0}, "left-face"}};
    for (const auto& turn : turns) {
        sky.rotationDegrees = turn.degrees;
        Begin();
        renderer->DrawSky(sky);
        image = Finish(std::string("sky-turned-") + turn.name);
        const glm::vec4 mean = MeanColor(image, {width / 2, height / 2}, 4);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(mean[channel], turn.expected[channel], 3.0f) << turn.name << " channel " << channel;
        }
    }
}

// The mesh is submitted first and the sky second, so a sky that simply painted over earlier draws
// would cover the sphere. The corner sample proves that the sky was drawn at all, since its blue
// of 200 is far from the clear colour.
TEST_F(SceneDrawingTest, SkyStaysBehindMeshesWhateverTheOrder) {
    const glm::vec3 centre(0.0f, 1.0f, 0.0f);
    BlendedSky sky;
    sky.first.fill(Solid({40, 60, 200, 255}));
    sky.second = sky.first;
    Begin();
    SurfaceLook look;
    look.color = {1.0f, 0.5f, 0.2f, 1.0f};
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), centre), look);
    renderer->DrawSky(sky);
    const PixelImage image = Finish("sky-behind-sphere");
    const glm::vec4 onSphere = MeanColor(image, Project(centre), 2);
    const glm::vec4 corner = MeanColor(image, {20, 20}, 2);
    EXPECT_GT(onSphere.r, onSphere.b + 60.0f);
    EXPECT_NEAR(corner.b, 200.0f, 3.0f);
}

TEST_F(SceneDrawingTest, BlobShadowDarkensTheFloorMostInTheMiddle) {
    const MeshBuffers floorBuffers = MakeFloor(3.0f);
    const MeshHandle floor = renderer->UploadMesh(View(floorBuffers));
    ASSERT_TRUE(floor);
    Begin();
    renderer->DrawBlobShadow({0.0f, 0.0f, 0.0f}, 0.6f, 0.7f);  // before its floor: the renderer orders them
    renderer->DrawMesh(floor, glm::mat4(1.0f), SurfaceLook{});
    const PixelImage image = Finish("blob-shadow");
    // The three points lie at the same distance along the camera's axis: at the blob's centre, at
    // half its radius of 0.6, and beyond its edge. The last serves as the unshadowed reference, so
    // the check does not depend on how brightly the floor is lit.
    const float middle = MeanColor(image, Project({0.0f, 0.0f, 0.0f}), 1).g;
    const float halfway = MeanColor(image, Project({0.3f, 0.0f, 0.0f}), 1).g;
    const float outside = MeanColor(image, Project({0.9f, 0.0f, 0.0f}), 1).g;
    EXPECT_LT(middle, halfway - 10.0f);
    EXPECT_LT(halfway, outside - 10.0f);
    // If the floor reads 200 outside the shadow, the middle must read 60, give or take 6.
    EXPECT_NEAR(middle, outside * 0.3f, 6.0f) << "opacity 0.7 leaves 30 % of the floor's light";
}

// A faceted plain surface (every triangle's normals alike) is lit at its vertices, a smooth one at
// its pixels: a floor tilted towards the sun shows the same colours either way, under strong light
// (past the highlight knee), weak light and with a glow.
TEST_F(SceneDrawingTest, FacetedPlainSurfacesLitAtTheirVerticesLookAsLitAtTheirPixels) {
    const MeshBuffers facetedBuffers = MakeFloor(1.0f);
    MeshBuffers smoothBuffers = facetedBuffers;
    // A tilt of a thousandth is enough to make the normals of a triangle differ, which takes the
    // mesh out of the faceted case, while the change in brightness stays far below the 1.5 levels
    // allowed.
    smoothBuffers.normals[2] = glm::normalize(glm::vec3(0.0f, 1.0f, 1e-3f));  // not faceted, yet the same light
    const MeshHandle faceted = renderer->UploadMesh(View(facetedBuffers));
    const MeshHandle smooth = renderer->UploadMesh(View(smoothBuffers));
    ASSERT_TRUE(faceted && smooth);
    struct Light {
        const char* name;
        float intensity;
        glm::vec3 glow;
    };
    for (const Light& light : {Light{"strong", 2.4f, glm::vec3(0.0f)}, Light{"weak", 0.4f, glm::vec3(0.0f)},
                               Light{"glowing", 1.0f, glm::vec3(0.1f, 0.0f, 0.05f)}}) {
        SceneLighting lighting;
        lighting.lightDirection = glm::normalize(glm::vec3(-0.3f, -1.0f, -0.4f));
        lighting.lightIntensity = light.intensity;
        lighting.ambientSky = {0.3f, 0.32f, 0.4f};
        lighting.ambientEquator = {0.25f, 0.22f, 0.2f};
        lighting.ambientGround = {0.1f, 0.08f, 0.06f};
        lighting.highlightKnee = 0.72f;
        SurfaceLook look;
        look.color = {0.9f, 0.6f, 0.3f, 1.0f};
        look.glow = light.glow;
        // Turns the floor's upward normal to about (0, 0.82, 0.57), leaning towards the camera as
        // well as the light.
        const glm::mat4 tilted = glm::rotate(glm::mat4(1.0f), glm::radians(35.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        std::array<glm::vec4, 2> seen{};
        for (int i = 0; i < 2; ++i) {
            Begin(lighting);
            // The rotation applies first, about the floor's own centre, and then the lift to y =
            // 1. The centre thus stays at (0, 1, 0), where the sample is taken.
            renderer->DrawMesh(i == 0 ? faceted : smooth, glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}) * tilted,
                               look);
            const PixelImage image = Finish(std::string("faceted-") + light.name + (i == 0 ? "-vertex" : "-pixel"));
            seen[static_cast<std::size_t>(i)] = MeanColor(image, Project({0.0f, 1.0f, 0.0f}), 2);
        }
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(seen[0][c], seen[1][c], 1.5f) << light.name << ", channel " << c;
        }
        // Two frames with no floor in them would also match each other, so this makes sure that
        // the colours compared belong to the floor: red must exceed the background's 20.4 by 20
        // levels.
        EXPECT_GT(seen[0].r, Clear.r * 255.0f + 20.0f) << light.name << ": the floor is drawn";
    }
}

// The glass is submitted before the wall behind it. If draws were carried out in that order, the
// glass would blend with the background instead. Full emission makes both colours independent of
// the light, so the blend can be computed exactly.
TEST_F(SceneDrawingTest, TransparentMeshBlendsOverWhatIsBehindItWhateverTheOrder) {
    SurfaceLook glass;
    glass.color = {0.2f, 0.4f, 1.0f, 0.5f};
    glass.emission = 1.0f;
    SurfaceLook wall;
    wall.color = {1.0f, 0.1f, 0.1f, 1.0f};
    wall.emission = 1.0f;
    Begin();
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 1.0f}), glass);
    // Scaling applies before the translation, so the sphere grows to a radius of 1.5 around its
    // own centre and fills the background behind the glass.
    renderer->DrawMesh(sphere, glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, -1.0f}), glm::vec3(3.0f)), wall);
    const PixelImage image = Finish("transparent-over-opaque");
    const glm::vec4 mean = MeanColor(image, Project({0.0f, 1.0f, 1.0f}), 2);
    // 0.5 * 1.0 + 0.5 * 0.2 = 0.6, or 153 levels. This counts a single layer of glass: if the far
    // side of the sphere blended in too, red would fall to 0.4, or 102.
    EXPECT_NEAR(mean.r, (0.5f * 1.0f + 0.5f * 0.2f) * 255.0f, 3.0f);
    EXPECT_NEAR(mean.b, (0.5f * 0.1f + 0.5f * 1.0f) * 255.0f, 3.0f);
}

TEST_F(SceneDrawingTest, TextureGlossAndEmissionShapeTheSurface) {
    SceneLighting dim;
    dim.lightIntensity = 1.0f;
    dim.lightDirection = {0.0f, 0.0f, -1.0f};  // straight from the camera
    dim.ambientSky = dim.ambientEquator = dim.ambientGround = glm::vec3(0.1f);
    const glm::vec3 centre(0.0f, 1.0f, 0.0f);
    const auto draw = [&](const SurfaceLook& look, const std::string& name) {
        Begin(dim);
        renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), centre), look);
        return Finish("look-" + name);
    };
    // Searches a square of 121 by 121 pixels, because the exact place of the highlight is not
    // known. The square has to lie within the image, as no bounds are checked here. The surface is
    // grey, so one channel is enough.
    const auto brightest = [&](const PixelImage& image) {
        float best = 0.0f;
        const glm::ivec2 at = Project(centre);
        for (int y = at.y - 60; y <= at.y + 60; ++y) {
            for (int x = at.x - 60; x <= at.x + 60; ++x) {
                best = std::max(best, static_cast<float>(image.At(x, y).b));
            }
        }
        return best;
    };
    SurfaceLook matte;
    matte.color = {0.3f, 0.3f, 0.3f, 1.0f};
    SurfaceLook glossy = matte;
    glossy.gloss = 0.9f;
    // C++ does not fix which of the two operands is evaluated first. It makes no difference, since
    // each draw call begins and finishes a frame of its own.
    EXPECT_GT(brightest(draw(glossy, "glossy")), brightest(draw(matte, "matte")) + 100.0f) << "a highlight";

    SurfaceLook glowing;
    glowing.color = {0.9f, 0.4f, 0.1f, 1.0f};
    glowing.emission = 1.0f;
    SceneLighting dark;
    dark.lightIntensity = 0.0f;
    // With neither sun nor ambient light, whatever shows on the sphere comes from emission alone:
    // 0.9 gives 229.5 and 0.4 gives 102.
    dark.ambientSky = dark.ambientEquator = dark.ambientGround = glm::vec3(0.0f);
    Begin(dark);
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), centre), glowing);
    const glm::vec4 glow = MeanColor(Finish("look-emission"), Project(centre), 2);
    EXPECT_NEAR(glow.r, 0.9f * 255.0f, 2.0f) << "emission shows its colour in the dark";
    EXPECT_NEAR(glow.g, 0.4f * 255.0f, 2.0f);

    SurfaceLook textured;
    // The look's colour stays at its default, which must leave the texture's bytes unchanged for
    // the values below to match.
    textured.texture = Solid({40, 200, 90, 255});
    textured.emission = 1.0f;
    const glm::vec4 green = MeanColor(draw(textured, "textured"), Project(centre), 2);
    EXPECT_NEAR(green.g, 200.0f, 2.0f);
    EXPECT_NEAR(green.r, 40.0f, 2.0f);
}

// Of three spheres, two lie wholly outside the view and the third only has its centre outside.
// Culling by centre alone would count three skipped meshes and leave the right edge of the frame
// empty.
TEST_F(SceneDrawingTest, MeshesOutsideTheViewAreSkipped) {
    Begin();
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 8.0f}),
                       SurfaceLook{});  // behind the camera
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), {30.0f, 1.0f, 0.0f}),
                       SurfaceLook{});  // far to the right
    // Its centre is off screen but its edge is not.
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), {1.35f, 1.0f, 0.0f}), SurfaceLook{});
    const PixelImage image = Finish("culling");
    EXPECT_EQ(renderer->LastFrame().culledMeshes, 2);
    EXPECT_EQ(renderer->LastFrame().meshDraws, 1);
    const glm::u8vec4 background = glm::u8vec4(glm::round(Clear * 255.0f));
    // Samples the column next to the right border at the sphere's height, where its visible edge
    // must have been painted.
    EXPECT_GT(ChannelDistance(image.At(width - 2, Project({1.35f, 1.0f, 0.0f}).y), background), 60);
}

TEST_F(SceneDrawingTest, BadMeshesAreRefusedWithAReason) {
    const MeshBuffers good = MakeFloor(1.0f);
    const std::vector<glm::vec3> twoNormals(2, glm::vec3(0, 1, 0));
    const std::vector<glm::vec2> oneUv(1);
    const std::vector<std::uint32_t> outOfRange = {0, 1, 4};
    const std::vector<std::uint32_t> notTriangles = {0, 1, 2, 3};
    const std::vector<std::uint16_t> shortIndices = {0, 1, 2};
    struct Case {
        const char* what;
        MeshData data;
    };
    std::vector<Case> cases;
    // Each case starts from a valid floor and breaks one property, so a refusal can be traced to
    // that change. The 32-bit indices of the floor stay in place unless the change replaces them,
    // which is how the case with both index lists comes about.
    const auto with = [&](const char* what, auto change) {
        MeshData data = View(good);
        change(data);
        cases.push_back({what, data});
    };
    with("no vertices", [](MeshData& d) { d.positions = {}; });
    with("normals short", [&](MeshData& d) { d.normals = twoNormals; });
    with("uvs short", [&](MeshData& d) { d.uvs = oneUv; });
    with("no indices", [](MeshData& d) { d.indices32 = {}; });
    with("both index lists", [&](MeshData& d) { d.indices16 = shortIndices; });
    // The floor has vertices 0 to 3, so index 4 is the first invalid one. The count of three is
    // itself valid.
    with("index past the end", [&](MeshData& d) { d.indices32 = outOfRange; });
    // All four indices are in range; only their number, not a multiple of three, is wrong.
    with("not triangles", [&](MeshData& d) { d.indices32 = notTriangles; });
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one case cannot pass for the message
        // of the next.
        std::string error;
        EXPECT_FALSE(renderer->UploadMesh(c.data, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    MeshData sixteen = View(good);
    const std::vector<std::uint16_t> indices16 = {0, 1, 2, 0, 2, 3};
    // The 32-bit list has to be emptied, since a mesh with both index lists is refused.
    sixteen.indices32 = {};
    sixteen.indices16 = indices16;
    sixteen.uvs = {};
    EXPECT_TRUE(renderer->UploadMesh(sixteen)) << "16-bit indices and no UVs are fine";

    std::string error;
    // A 4 by 4 RGBA image needs 64 bytes.
    const std::vector<std::uint8_t> tooFew(10);
    EXPECT_FALSE(renderer->UploadTexture(4, 4, tooFew, {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(renderer->UploadTexture(0, 4, {}, {}, &error));
}

TEST_F(SceneDrawingTest, ScreenshotPngHoldsTheFrameAsRead) {
    Begin();
    SurfaceLook look;
    look.color = {0.9f, 0.7f, 0.3f, 1.0f};
    renderer->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f)), look);
    renderer->EndFrame();
    const PixelImage frame = renderer->ReadPixels();
    const std::string path = std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/screenshot.png";
    std::string error;
    ASSERT_TRUE(frame.SavePng(path, &error)) << error;

    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, matching the
    // layout of the frame's bytes; the file's own channel count goes into channels.
    stbi_uc* loaded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    // PNG is lossless, so the bytes must match exactly. This also fixes the row order: an image
    // saved upside down would fail.
    EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), loaded));
    stbi_image_free(loaded);

    // An image without pixels must be reported as a failure rather than written as an empty file.
    PixelImage empty;
    EXPECT_FALSE(empty.SavePng(path + ".empty.png", &error));
}

}  // namespace
}  // namespace Engine::Sdl::Testing
