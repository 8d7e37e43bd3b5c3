// Reads the game's assets, the slow ones (painted skies, model templates, sound files) side by side.
#include "app/GameAssets.h"

#include "audio/SoundBankLoader.h"
#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/assets/AdNetworkLoader.h"
#include "gameplay/assets/PublisherLoader.h"
#include "gameplay/staging/CreatureVisualLoader.h"
#include "gameplay/staging/RoomLayout.h"
#include "gameplay/staging/SkyPeriodLoader.h"

#include <future>
#include <string>

namespace Tovrelune::App {

namespace {

// Loads everything the scene needs and returns it as one value. Three loads run on their own
// threads while the calling thread reads the content, the settings and the room's models, then
// waits for the three. The tasks capture nothing and hand their results back through futures, so
// only the calling thread writes to the result. RoomModel gives each model its own report and logs
// it straight away.
std::shared_ptr<const Engine::ModelTemplate> RoomModel(const std::filesystem::path& folder, const char* file) {
    Gameplay::AssetReport report;
    auto model = Gameplay::CreatureVisualLoader::LoadModel(&folder, file, report);
    report.Log();
    return model;
}

}  // namespace

GameAssets GameAssets::Load() {
    namespace Layout = Gameplay::RoomLayout;
    const std::filesystem::path folder = Gameplay::AssetFolder::Path();
    // The explicit async policy matters: with the default one the library may defer the work until
    // get(), and the loads would run one after another.
    auto skies = std::async(std::launch::async, [] { return Gameplay::SkyPeriodLoader::Load(); });
    auto visuals = std::async(std::launch::async, [] { return Gameplay::CreatureVisualLoader::Load(); });
    auto sounds = std::async(std::launch::async, [] { return Audio::SoundBankLoader::Load(); });
    GameAssets assets;
    assets.content = Gameplay::ContentLoader::Load();
    assets.publisher = Gameplay::PublisherLoader::Load();
    assets.adNetwork = std::make_shared<const Monetization::Ads::AdNetworkConfig>(Gameplay::AdNetworkLoader::Load());
    assets.room = RoomModel(folder, Layout::RoomModel);
    assets.bed = RoomModel(folder, Layout::BedModel);
    assets.bowl = RoomModel(folder, Layout::BowlModel);
    for (const char* food : Layout::FoodModels) {
        // The map's key is the bare food name, without folder or extension. A model that comes
        // back null is not entered, so a lookup finds either a usable model or nothing.
        if (auto model = RoomModel(folder, (std::string(Layout::FoodFolder) + food + ".json").c_str())) {
            assets.foods.emplace(food, std::move(model));
        }
    }
    // Each get() blocks until its task is done, so the total wait is about that of the slowest
    // load.
    assets.skies = skies.get();
    assets.visuals = visuals.get();
    assets.sounds = sounds.get();
    return assets;
}

}  // namespace Tovrelune::App
