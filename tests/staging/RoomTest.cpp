// The room as the player sees it on a portrait phone: its models load with the spots other parts
// use, the camera shows the strolling floor, the bed, the bowl and the window between the top card
// and the button bar, and the shipped skies paint a day that is bright at noon and dark at night.
#include "gameplay/assets/AssetFolderFixture.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/care/ItemCategory.h"
#include "gameplay/staging/RoomLayout.h"
#include "gameplay/staging/SkyPeriodLoader.h"

#include "engine/core/Application.h"
#include "engine/math/Bounds.h"
#include "engine/models/ModelTemplate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyFace.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Layout = Tovrelune::Gameplay::RoomLayout;
using Tovrelune::Gameplay::AssetReport;
using Tovrelune::Gameplay::SkyPeriodLoader;

namespace {

// A failed load is reported without ending the test and returns null, so callers assert the
// pointer before using it.
std::shared_ptr<Engine::ModelTemplate> LoadShipped(const std::string& file) {
    std::string error;
    auto model =
        Engine::ModelTemplate::LoadFile((std::filesystem::path(TOVRELUNE_SOURCE_ASSETS) / file).string(), error);
    EXPECT_TRUE(model) << error;
    return model;
}

// One issue per line, used as the failure message when a report is not what the test expects.
std::string Issues(const AssetReport& report) {
    std::string text;
    for (const auto& issue : report.Issues()) text += issue.Text() + "\n";
    return text;
}

// A plain mean of the three channels that leaves alpha out: (0.3, 0.6, 0.9) gives 0.6.
float Brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.0f; }

}  // namespace

TEST(Room, TheRoomBedAndBowlLoadWithTheSpotsTheStagingUses) {
    auto room = LoadShipped(Layout::RoomModel);
    auto bed = LoadShipped(Layout::BedModel);
    auto bowl = LoadShipped(Layout::BowlModel);
    ASSERT_TRUE(room && bed && bowl);
    for (const char* part : {"floor", "backWall", "wallLeft", "wallRight", "window", "ceiling"})
        EXPECT_NE(room->FindNode(part), nullptr) << part;
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(bed->FindNode("sleepSpot"), nullptr);
    EXPECT_GT(bed->FindNode("sleepSpot")->position.y, 0.3f) << "on the mattress";
    ASSERT_NE(bowl->FindNode("foodSpot"), nullptr);
}

TEST(Room, EveryFoodOfTheShopHasASmallModelForTheBowl) {
    AssetReport report;
    const auto content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
    ASSERT_TRUE(content.catalog);
    int foods = 0;
    for (const auto& item : content.catalog->items) {
        // Empty catalog entries are skipped along with everything that is not food.
        if (!item || item->category != Tovrelune::Gameplay::ItemCategory::Food) continue;
        ++foods;
        // The list holds C strings, so StrEq compares their text; a bare comparison could end up
        // comparing addresses.
        EXPECT_THAT(Layout::FoodModels, ::testing::Contains(::testing::StrEq(item->worldPrefab))) << item->Id();
    }
    // Without this, a catalog with no food would pass the loop above without checking anything.
    EXPECT_GT(foods, 0);
    // The other direction: each listed model must load and fit, whether or not a shop item names
    // it.
    for (const char* food : Layout::FoodModels) {
        auto model = LoadShipped(std::string(Layout::FoodFolder) + food + ".json");
        ASSERT_TRUE(model) << food;
        // A new application for each food keeps the earlier meals out of the scene.
        Engine::Application app;
        Engine::GameObject& meal = model->Instantiate(app.GetScene());
        std::vector<Engine::MeshRenderer*> renderers;
        meal.GetComponentsInChildren(renderers);
        ASSERT_FALSE(renderers.empty()) << food;
        // The box starts from a real renderer, not from an empty one that could pull the origin
        // in. That is why the list must not be empty.
        Engine::Bounds box = renderers.front()->WorldBounds();
        for (const Engine::MeshRenderer* renderer : renderers) box.Encapsulate(renderer->WorldBounds());
        // Served at 1.4 times this size, it must sit in a bowl 0.46 wide and not hide the creature.
        EXPECT_LT(std::max(box.Size().x, box.Size().z), 0.3f) << food;
        // At 1.4 times, a width of 0.3 becomes 0.42, inside the 0.46 bowl, and a height of 0.2
        // becomes 0.28.
        EXPECT_LT(box.Size().y, 0.2f) << food;
        EXPECT_GE(box.Min().y, -0.01f) << food << " stands on its spot";
    }
}

TEST(Room, ThePortraitCameraShowsTheFloorTheFurnitureAndTheWindowBetweenTheInterfaceBars) {
    // The screen size is shared by the whole process and gives the camera its aspect, so it is set
    // before the framing.
    Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    Engine::Application app;
    Engine::Camera& camera = app.GetScene().CreateGameObject("Camera").AddComponent<Engine::Camera>();
    Layout::FrameCamera(camera);
    const float bottom = Layout::ButtonBarShare;
    // Viewport y runs from 0 at the bottom to 1 at the top, so the card's share is taken off 1
    // while the button bar's share is the lower limit itself.
    const float top = 1.0f - Layout::TopCardShare;
    auto expectShown = [&](glm::vec3 world, const char* what) {
        const glm::vec3 viewport = camera.WorldToViewportPoint(world);
        // A point behind the camera can still project to x and y between 0 and 1, so depth is
        // checked too.
        EXPECT_GT(viewport.z, 0.0f) << what;
        EXPECT_THAT(viewport.x, ::testing::AllOf(::testing::Gt(0.0f), ::testing::Lt(1.0f))) << what;
        EXPECT_THAT(viewport.y, ::testing::AllOf(::testing::Gt(bottom), ::testing::Lt(top))) << what;
    };
    // A grown creature is about 1.2 units tall: its feet and its head everywhere it strolls.
    for (float x : {Layout::StrollMin.x, Layout::StrollMax.x}) {
        // The stroll limits are two-dimensional, and their y is the world's z. Four corners at two
        // heights suffice: the visible volume between the bars is convex, so everything between
        // these eight points is shown as well.
        for (float z : {Layout::StrollMin.y, Layout::StrollMax.y}) {
            expectShown({x, 0.0f, z}, "feet at a corner of the strolling floor");
            expectShown({x, 1.2f, z}, "head at a corner of the strolling floor");
        }
    }
    expectShown(Layout::CreatureHome + glm::vec3(0.0f, 1.2f, 0.0f), "head at home");
    expectShown(Layout::BedPosition + glm::vec3(0.0f, 0.45f, 0.0f), "the bed");
    expectShown(Layout::BowlPosition, "the bowl");
    expectShown(Layout::WindowCentre, "the window");
    // Half the window's height below its centre is its lower edge, the part nearest to the
    // furniture and the button bar.
    expectShown(Layout::WindowCentre - glm::vec3(0.0f, Layout::WindowSize.y / 2, 0.0f), "the window sill");
    // Through the window one sees the sky, above the horizon.
    const glm::vec3 throughWindow = Layout::WindowCentre - Layout::CameraPosition;
    // The line from the camera to the window's centre must rise, or the window would show what
    // lies below the horizon.
    EXPECT_GT(throughWindow.y, 0.0f);
}

TEST(Room, TheShippedDayGoesFromMorningToNightWithABrightNoonAndADarkNight) {
    AssetReport report;
    const auto periods = SkyPeriodLoader::Load(TOVRELUNE_SOURCE_ASSETS, report);
    EXPECT_TRUE(report.Empty()) << Issues(report);
    // Fatal, since the loop indexes the four labels by period and the later checks use indices 1
    // to 3.
    ASSERT_EQ(periods.size(), 4u);
    const char* labels[] = {"Matin", "Midi", "Soir", "Nuit"};
    for (std::size_t i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(periods[i].Label(), labels[i]);
        // The first period has no predecessor, and i - 1 would wrap around on an unsigned index.
        if (i > 0) {
            EXPECT_GT(periods[i].StartHour(), periods[i - 1].StartHour());
        }
        ASSERT_TRUE(periods[i].Skybox()) << labels[i];
        for (const char* face : {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"}) {
            ASSERT_TRUE(periods[i].Skybox()->GetTexture(face)) << labels[i] << face;
        }
    }
    // What the window shows, seen from the camera: the face it looks at, on average (a sun or a
    // moon may be passing by).
    glm::vec2 uv;
    // Only the face matters here; uv is filled because the call asks for it.
    const Engine::SkyFace face = Engine::SkyFaceFor(Layout::WindowCentre - Layout::CameraPosition, uv);
    // Averages every pixel of that face in floating point for period i, in the order of the
    // labels: 1 is noon, 2 evening, 3 night.
    auto seen = [&](std::size_t i) {
        const Engine::Texture& picture = *periods[i].Skybox()->GetTexture(Engine::SkyTextureProperty(face));
        glm::vec4 sum(0.0f);
        for (const Engine::Color32& pixel : picture.Pixels()) sum += pixel.ToColor();
        return sum / static_cast<float>(picture.Pixels().size());
    };
    EXPECT_GT(Brightness(seen(1)), Brightness(seen(3)) + 0.3f) << "noon is bright, night is dark";
    EXPECT_GT(seen(1).b, seen(1).r) << "noon is blue";
    EXPECT_GT(seen(2).r, seen(2).b) << "the evening glows warm";
    EXPECT_GT(periods[1].LightIntensity(), periods[3].LightIntensity());

    // The edit goes to a copy of the assets, so the shipped file stays as it is.
    TestSupport::AssetFolderCopy assets;
    // Hour 30 lies outside a day. The loader must name the exact field in its report and still
    // return four periods, with noon starting at its shipped hour.
    assets.Set(SkyPeriodLoader::PeriodsFile, "/periods/1/startHour", 30);
    AssetReport broken;
    const auto fallback = SkyPeriodLoader::Load(assets.Folder(), broken);
    EXPECT_NE(broken.ErrorAbout("periods[1].startHour"), nullptr) << Issues(broken);
    ASSERT_EQ(fallback.size(), 4u);
    EXPECT_EQ(fallback[1].StartHour(), periods[1].StartHour());
}
