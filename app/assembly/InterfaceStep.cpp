// The interface's canvas, the HUD laid out on it, and the taps' sound.
#include "app/assembly/InterfaceStep.h"

#include "audio/UiSoundBinder.h"
#include "ui/HudArrangement.h"
#include "ui/HudLayout.h"
#include "ui/RoomBandFraming.h"
#include "ui/HudWiring.h"

#include "engine/render/Camera.h"

namespace Tovrelune::App {

InterfaceStep InterfaceStep::Build(Engine::Scene& scene, const GameAssets& assets, const CameraStep& view,
                                   const CreatureStep& creature, const ServicesStep& services) {
    InterfaceStep made;
    Engine::GameObject& root = scene.CreateGameObject("Interface");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    UI::HudLayout::ConfigureCanvas(canvas);
    made.canvas = &canvas;

    UI::HudWiring hud;
    hud.creature = creature.controller;
    hud.bootstrap = services.bootstrap;
    hud.wallet = services.wallet;
    hud.economy = services.economy;
    hud.rewarded = services.rewarded;
    hud.rescue = services.rescue;
    hud.sleep = services.sleep;
    hud.evolutionTable = assets.content.evolutionTable;
    hud.buttons = UI::HudLayout::StandardButtons(assets.content);
    hud.speechAnchor = creature.speechAnchor;
    made.hud = UI::HudLayout::Build(canvas, hud);
    // The creature strolls between the top card and the button bar, wherever the layout puts them.
    if (creature.wander != nullptr && made.hud.root != nullptr) {
        if (Engine::GameObject* card = made.hud.root->FindDescendant("TopCard")) {
            creature.wander->topGuard = card->GetOrAddComponent<Engine::RectTransform>();
        }
        if (Engine::GameObject* bar = made.hud.root->FindDescendant("CareBar")) {
            creature.wander->bottomGuard = bar->GetOrAddComponent<Engine::RectTransform>();
        }
        // Beside the room on a landscape screen: kept clear of wherever they stand.
        for (Engine::RectTransform* control : {made.hud.topCard, made.hud.careBar, made.hud.rescueOffer}) {
            if (control != nullptr) creature.wander->keepClearOf.emplace_back(*control);
        }
    }

    // The camera follows the band the HUD leaves to the room, on every shape of screen.
    if (Engine::Camera* camera = view.camera) {
        UI::RoomBandFraming& framing = camera->GetGameObject().AddComponent<UI::RoomBandFraming>();
        framing.camera = camera;
        framing.arrangement = made.hud.arrangement;
        if (creature.sleepCamera != nullptr) framing.sleepFocus = *creature.sleepCamera;
    }

    // It binds at the first frame, so the panels laid out after this step get their tap too.
    auto& taps = root.AddComponent<Audio::UiSoundBinder>();
    taps.root = root;
    return made;
}

}  // namespace Tovrelune::App
