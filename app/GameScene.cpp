// The scene assembly: what the editor would have placed, set and wired, written out in code.
#include "app/GameScene.h"

#include "audio/UiSoundBinder.h"
#include "gameplay/GameplayActions.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/ShopService.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/RoomLayout.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/HudLayout.h"
#include "ui/PanelLayout.h"
#include "ui/TitleScreenView.h"

#include "engine/core/Tags.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"

#include <string>

namespace Tovrelune::App {

namespace {

namespace Layout = Gameplay::RoomLayout;

// One room template placed at `position` under the room.
Engine::GameObject* PlaceModel(Engine::Scene& scene, Engine::GameObject& room,
                               const std::shared_ptr<const Engine::ModelTemplate>& model, glm::vec3 position) {
    if (!model) {
        return nullptr;
    }
    Engine::GameObject& placed = model->Instantiate(scene, &room);
    placed.GetTransform().SetLocalPosition(position);
    return &placed;
}

// The room's walls, floor and furniture; returns the bowl's spot for the meals.
Engine::GameObject* BuildRoom(Engine::Scene& scene, const GameAssets& assets) {
    Engine::GameObject& room = scene.CreateGameObject("Room");
    PlaceModel(scene, room, assets.room, glm::vec3(0.0f));
    // Boards laid on boards: the seams between the planks show a darker wood, never the sky.
    Engine::GameObject& underlay = scene.CreateGameObject("floorUnderlay", &room);
    underlay.GetTransform().SetLocalPosition({0.0f, -0.05f, 1.4f});
    underlay.GetTransform().SetLocalScale({3.6f, 1.0f, 6.0f});
    auto& underlayRenderer = underlay.AddComponent<Engine::MeshRenderer>();
    underlayRenderer.mesh = Engine::PrimitiveMesh(Engine::PrimitiveType::Plane);
    underlayRenderer.sharedMaterial = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "floorUnderlay");
    underlayRenderer.sharedMaterial->SetColor({0.36f, 0.25f, 0.18f, 1.0f});
    underlayRenderer.castShadows = false;
    PlaceModel(scene, room, assets.bed, Layout::BedPosition);
    Engine::GameObject* bowl = PlaceModel(scene, room, assets.bowl, Layout::BowlPosition);
    if (bowl == nullptr) {
        return nullptr;
    }
    Engine::GameObject* spot = bowl->FindDescendant("foodSpot");
    return spot != nullptr ? spot : bowl;
}

// The sun through the window, the ambient light and the sky, all driven by the time of day.
void BuildDaylight(Engine::Scene& scene, const GameAssets& assets, GameSceneObjects& objects) {
    Engine::GameObject& sunObject = scene.CreateGameObject("Sun");
    sunObject.GetTransform().SetRotation(Engine::Math::Euler(45.0f, -35.0f, 0.0f));
    Engine::Light& sun = sunObject.AddComponent<Engine::Light>();
    sun.intensity = 1.3f;
    Engine::RenderSettings& lighting = Engine::RenderSettings::Ensure(scene);
    lighting.ambientMode = Engine::AmbientMode::Trilight;
    lighting.sun = sun;

    Engine::GameObject& skyObject = scene.CreateGameObject("Sky");
    Gameplay::SkyController& sky = skyObject.AddComponent<Gameplay::SkyController>();
    sky.sun = sun;
    sky.periods = assets.skies;  // it puts its sky into the lighting at its first frame

    objects.sun = sun;
    objects.lighting = lighting;
    objects.sky = sky;
}

// The HUD leaves the room a band of the portrait screen between its top card and its two rows of
// buttons over the banner (about 40 % to 73 % of the height from the bottom, at 540 × 960). The
// camera stands back and a little higher than the room's own framing so that a grown creature
// strolling anywhere on the open floor stays in that band, with the window's sky above it.
constexpr glm::vec3 CameraPosition{0.0f, 1.2f, 5.3f};
constexpr glm::vec3 CameraAngles{9.0f, 180.0f, 0.0f};  // degrees: pitch down, heading towards -z
constexpr float CameraFieldOfView = 66.0f;              // vertical, degrees

void BuildCamera(Engine::Scene& scene, GameSceneObjects& objects) {
    Engine::GameObject& view = scene.CreateGameObject("Main Camera");
    view.SetTag(std::string(Engine::Tags::MainCamera));
    Engine::Camera& camera = view.AddComponent<Engine::Camera>();
    Layout::FrameCamera(camera);
    camera.GetTransform().SetPosition(CameraPosition);
    camera.GetTransform().SetRotation(Engine::Math::Euler(CameraAngles));
    camera.fieldOfView = CameraFieldOfView;
    camera.clearFlags = Engine::CameraClear::Skybox;
    camera.backgroundColor = {0.93f, 0.88f, 0.8f, 1.0f};  // the room's cream, should a wall ever gap
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 30.0f;
    objects.camera = camera;
}

// The canvas every panel and the HUD hang from, scaled from the HUD's portrait layout to the screen.
Engine::Canvas& BuildInterface(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateGameObject("Interface");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    UI::HudLayout::ConfigureCanvas(canvas);
    return canvas;
}

}  // namespace

GameSceneObjects GameScene::Assemble(Engine::Scene& scene, const GameAssets& assets) {
    GameSceneObjects objects;
    const Gameplay::GameContent& content = assets.content;

    // Singletons first: everything after may cue a sound or count an action.
    Engine::GameObject& adsObject = scene.CreateGameObject("[AdManager]");
    Monetization::Ads::AdManager& ads = adsObject.AddComponent<Monetization::Ads::AdManager>();
    ads.CountGameplayActionsFrom(Gameplay::GameplayActions::Counted());
    objects.ads = ads;

    Engine::GameObject& audioObject = scene.CreateGameObject("Audio");
    Audio::AudioService& audio = audioObject.AddComponent<Audio::AudioService>();
    audio.bank = assets.sounds;
    objects.audio = audio;

    BuildDaylight(scene, assets, objects);
    BuildCamera(scene, objects);
    Engine::GameObject* foodSpot = BuildRoom(scene, assets);

    // The creature: its root stands at home facing the player, its model is built under it.
    Engine::GameObject& creature = scene.CreateGameObject("Creature");
    creature.SetLayer(CreatureLayer);
    creature.GetTransform().SetPosition(Layout::CreatureHome);
    creature.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, 0.0f));
    Gameplay::CreatureController& controller = creature.AddComponent<Gameplay::CreatureController>();
    controller.config = content.config;
    controller.evolutionTable = content.evolutionTable;
    Gameplay::CreatureVisualizer& visualizer = creature.AddComponent<Gameplay::CreatureVisualizer>();
    visualizer.creature = controller;
    visualizer.table = assets.visuals;
    visualizer.anchor = creature;
    objects.creature = creature;
    objects.controller = controller;
    objects.visualizer = visualizer;

    // The game's services and its save.
    Engine::GameObject& game = scene.CreateGameObject("Game");
    auto& wallet = game.AddComponent<Gameplay::PlayerWallet>();
    auto& rewarded = game.AddComponent<Gameplay::RewardedCoinService>();
    auto& inventory = game.AddComponent<Gameplay::InventoryService>();
    inventory.catalog = content.catalog;
    auto& settings = game.AddComponent<Gameplay::GameSettings>();
    auto& collection = game.AddComponent<Gameplay::CollectionService>();
    auto& bootstrap = game.AddComponent<Gameplay::GameBootstrap>();
    bootstrap.creature = controller;
    bootstrap.config = content.config;
    bootstrap.wallet = wallet;
    bootstrap.rewarded = rewarded;
    bootstrap.inventory = inventory;
    bootstrap.settings = settings;
    bootstrap.collection = collection;
    objects.bootstrap = bootstrap;
    rewarded.wallet = wallet;
    rewarded.bootstrap = bootstrap;
    collection.creature = controller;
    collection.table = content.evolutionTable;
    collection.bootstrap = bootstrap;
    auto& economy = game.AddComponent<Gameplay::EconomyService>();
    economy.creature = controller;
    economy.wallet = wallet;
    auto& shop = game.AddComponent<Gameplay::ShopService>();
    shop.wallet = wallet;
    shop.inventory = inventory;
    shop.bootstrap = bootstrap;
    auto& rescue = game.AddComponent<Gameplay::RescueService>();
    rescue.creature = controller;
    rescue.bootstrap = bootstrap;
    auto& feed = game.AddComponent<Gameplay::FeedService>();
    feed.creature = controller;
    feed.inventory = inventory;
    feed.bootstrap = bootstrap;
    auto& sleep = game.AddComponent<Gameplay::SleepService>();
    sleep.creature = controller;
    sleep.settings = settings;

    auto& evolution = creature.AddComponent<Gameplay::EvolutionService>();
    evolution.creature = controller;
    evolution.table = content.evolutionTable;
    evolution.bootstrap = bootstrap;
    evolution.facingYaw = 0.0f;  // the camera looks down -z: facing +z is facing the player

    if (foodSpot != nullptr) {
        auto& bowl = foodSpot->AddComponent<Gameplay::FoodBowl>();
        bowl.creature = controller;
    }

    // Where the speech bubble starts: a little above the tallest creature's head.
    Engine::GameObject& speechAnchor = scene.CreateGameObject("speechAnchor", &creature);
    speechAnchor.GetTransform().SetLocalPosition({0.0f, 1.35f, 0.0f});

    Engine::Canvas& canvas = BuildInterface(scene);
    objects.interface = canvas;
    UI::HudWiring hud;
    hud.creature = &controller;
    hud.bootstrap = &bootstrap;
    hud.wallet = &wallet;
    hud.economy = &economy;
    hud.rewarded = &rewarded;
    hud.rescue = &rescue;
    hud.sleep = &sleep;
    hud.evolutionTable = content.evolutionTable;
    hud.buttons = UI::HudLayout::StandardButtons(content);
    hud.speechAnchor = &speechAnchor.GetTransform();
    objects.hud = UI::HudLayout::Build(canvas, hud);

    // The panels and prompts cover the HUD from its panel layer; the bag and the shop open from its
    // shortcuts, and the evolution ceremony asks its question through them.
    if (objects.hud.panelLayer != nullptr) {
        UI::PanelReferences refs;
        refs.bootstrap = bootstrap;
        refs.creature = controller;
        refs.wallet = wallet;
        refs.inventory = inventory;
        refs.shop = shop;
        refs.feed = feed;
        refs.sleep = sleep;
        refs.settings = settings;
        refs.collection = collection;
        refs.credits = objects.hud.infoPanel;
        refs.catalog = content.catalog;
        refs.visuals = assets.visuals;
        refs.bagButton = objects.hud.Shortcut("FeedButton");
        refs.shopButton = objects.hud.Shortcut("ShopButton");
        const UI::PanelViews views = UI::PanelLayout::Build(*objects.hud.panelLayer, refs);
        if (views.evolution != nullptr) evolution.prompt = *views.evolution;
        if (views.title != nullptr) evolution.title = *views.title;
        if (views.eggChoice != nullptr) evolution.eggChoice = *views.eggChoice;
        if (views.naming != nullptr) evolution.naming = *views.naming;
        objects.panels = views;
    }
    auto& taps = canvas.GetGameObject().AddComponent<Audio::UiSoundBinder>();
    taps.root = canvas.GetGameObject();
    return objects;
}

}  // namespace Tovrelune::App
