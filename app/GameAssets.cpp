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

#include "foundations/clock/ServerTimeProvider.h"

#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"

#include <future>
#include <optional>
#include <string>

namespace Tovrelune::App {

namespace {

// The report is made anew for each call, so a model's problems are logged next to its own loading
// and never mixed with those of another. The result may be null: Load keeps it as it is for the
// room, the bed and the bowl, but leaves a food out of its map.
std::shared_ptr<const Engine::ModelTemplate> RoomModel(const Engine::AssetSource& source, const char* file) {
    Gameplay::AssetReport report;
    auto model = Gameplay::CreatureVisualLoader::LoadModel(&source, file, report);
    report.Log();
    return model;
}

// Certificate bundles run to a few hundred kilobytes.
constexpr std::uint64_t MaxBundleBytes = 4u << 20;

// Gives back the bundle's text only when at least one certificate header is found in it; the
// certificates themselves are not parsed here. Any other outcome logs one reason and gives an
// empty string, which InstallNetworkSettings reads as "no bundle".
std::string TrustedCertificates(const Engine::AssetSource& source) {
    using Problem = Engine::AssetSource::Problem;
    Problem problem = Problem::None;
    std::string detail;
    std::optional<std::string> pem =
        source.ReadText(GameAssets::TrustedCertificatesFile, MaxBundleBytes, problem, detail);
    if (pem && pem->find("-----BEGIN CERTIFICATE-----") != std::string::npos) return std::move(*pem);
    // The order of the cases matters: a missing or oversized file is named first, then a text that
    // was read but holds no certificate header. Only what remains is a failed read, the one case
    // that prints `detail`.
    Engine::Log::Error(std::string("[Assets] ") + GameAssets::TrustedCertificatesFile + " : " +
                       (problem == Problem::Missing    ? "fichier absent de " + source.Where()
                        : problem == Problem::TooLarge ? std::string("fichier trop gros")
                        : pem                          ? std::string("aucun certificat dedans")
                                                       : "lecture impossible : " + detail));
    return {};
}

}  // namespace

GameAssets GameAssets::Load() {
    namespace Layout = Gameplay::RoomLayout;
    const Engine::AssetSource source = Gameplay::AssetFolder::Source();
    // The explicit async policy gives each of the three loads its own thread. With the default
    // policy the library could defer them until get(), and they would run one after another.
    auto skies = std::async(std::launch::async, [] { return Gameplay::SkyPeriodLoader::Load(); });
    auto visuals = std::async(std::launch::async, [] { return Gameplay::CreatureVisualLoader::Load(); });
    auto sounds = std::async(std::launch::async, [] { return Audio::SoundBankLoader::Load(); });
    GameAssets assets;
    assets.content = Gameplay::ContentLoader::Load();
    assets.publisher = Gameplay::PublisherLoader::Load();
    assets.adNetwork = std::make_shared<const Monetization::Ads::AdNetworkConfig>(Gameplay::AdNetworkLoader::Load());
    assets.trustedCertificates = TrustedCertificates(source);
    assets.room = RoomModel(source, Layout::RoomModel);
    assets.bed = RoomModel(source, Layout::BedModel);
    assets.bowl = RoomModel(source, Layout::BowlModel);
    // A food is keyed by its bare name, not its path, since that is the name a food item gives.
    // The joined path is a temporary that lives until RoomModel returns.
    for (const char* food : Layout::FoodModels) {
        if (auto model = RoomModel(source, (std::string(Layout::FoodFolder) + food + ".json").c_str())) {
            assets.foods.emplace(food, std::move(model));
        }
    }
    // Each get() waits for its thread and moves the result out, so `assets` is complete before it
    // is returned.
    assets.skies = skies.get();
    assets.visuals = visuals.get();
    assets.sounds = sounds.get();
    return assets;
}

// The probe's address is set with or without a bundle. An empty bundle is only warned about, and
// the empty text is still handed on.
void GameAssets::InstallNetworkSettings() const {
    Foundations::Clock::ServerTimeProvider::SetSettings({publisher.timeProbeAddress});
    if (trustedCertificates.empty()) {
        Engine::Log::Warning(
            "[Web] Aucun certificat d'autorite livre avec le jeu : HTTPS se fie au magasin du systeme.");
    }
    Engine::WebRequest::SetTrustedCertificates(trustedCertificates);
}

}  // namespace Tovrelune::App
