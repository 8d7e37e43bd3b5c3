// Everything the game scene is made from that lives in the assets folder: balance and content,
// the creature's looks, the skies of the day, the sound bank and the room's models. Loaded before
// the scene is assembled, on a few threads at once (none of it touches a scene), so the desktop
// can open its window meanwhile.
#pragma once

#include "audio/SoundBank.h"
#include "gameplay/assets/GameContent.h"
#include "gameplay/assets/PublisherSettings.h"
#include "monetization/ads/AdNetworkConfig.h"
#include "gameplay/staging/CreatureVisualTable.h"
#include "gameplay/staging/SkyPeriod.h"

#include "engine/models/ModelTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tovrelune::App {

struct GameAssets {
    Gameplay::GameContent content;
    // Where the time probe and the update check go; the game's entry installs them before the scene.
    Gameplay::PublisherSettings publisher;
    // The ad units the network provider asks for on a phone (demonstration units by default).
    std::shared_ptr<const Monetization::Ads::AdNetworkConfig> adNetwork;
    std::shared_ptr<const Gameplay::CreatureVisualTable> visuals;
    std::vector<Gameplay::SkyPeriod> skies;
    std::shared_ptr<const Audio::SoundBank> sounds;
    // Null only when neither the file nor its built-in copy can be had (then the room lacks it).
    std::shared_ptr<const Engine::ModelTemplate> room;
    std::shared_ptr<const Engine::ModelTemplate> bed;
    std::shared_ptr<const Engine::ModelTemplate> bowl;
    // The meals served in the bowl (and knocked over by a mischief), by the name a food item gives
    // as its world model: every food of RoomLayout::FoodModels that could be had.
    std::map<std::string, std::shared_ptr<const Engine::ModelTemplate>, std::less<>> foods;

    // The certificate authorities every HTTPS transfer trusts (PEM), shipped in the assets so a
    // phone trusts what the game ships whatever its system store; empty when the file is missing.
    std::string trustedCertificates;
    static constexpr const char* TrustedCertificatesFile = "certs/ca-bundle.pem";

    // From the game's asset source (Engine::AssetSource::Current()); a missing or bad file falls
    // back to its built-in copy and every problem is logged. Never throws.
    static GameAssets Load();

    // What the network needs before the scene makes the clock: the time probe's address and the
    // shipped certificate bundle, the only authorities HTTPS then trusts. Without a bundle the
    // system's store is left in place, and the log says so.
    void InstallNetworkSettings() const;
};

}  // namespace Tovrelune::App
