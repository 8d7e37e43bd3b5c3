// The parts of the assembled game scene that tools, tests and the desktop side reach for: the
// creature, its look, the room's light and sky, the camera, the interface (HUD and panels) and the
// game's services.
// Every reference reads null once its object is gone.
#pragma once

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/staging/CreatureVisualizer.h"
#include "gameplay/staging/SkyController.h"
#include "monetization/ads/AdManager.h"
#include "ui/HudParts.h"
#include "ui/PanelViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"

namespace Tovrelune::App {

struct GameSceneObjects {
    Engine::Ref<Engine::GameObject> room;      // the room's root: walls, floor, furniture, the bowl
    Engine::Ref<Engine::GameObject> creature;  // the creature's root: it stands on the floor, its model below it
    Engine::Ref<Gameplay::CreatureController> controller;
    Engine::Ref<Gameplay::CreatureVisualizer> visualizer;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Gameplay::SkyController> sky;
    Engine::Ref<Engine::Light> sun;
    Engine::Ref<Engine::RenderSettings> lighting;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Canvas> interface;
    Engine::Ref<Audio::AudioService> audio;
    Engine::Ref<Monetization::Ads::AdManager> ads;
    UI::HudParts hud;  // the gauges, the status, the coins and the care buttons (plain pointers, as built)
    UI::PanelViews
        panels;  // the title, the egg choice, the nest, the bag, the shop and every prompt, on the HUD's panel layer
};

}  // namespace Tovrelune::App
