// The interface: the canvas every panel and the HUD hang from, scaled from the HUD's portrait
// layout to the screen (the camera's framing follows the HUD's free band), the HUD itself (gauges, status, coins, care
// buttons, speech bubble) and the generic tap sound on every button.
#pragma once

#include "app/GameAssets.h"
#include "app/assembly/CameraStep.h"
#include "app/assembly/CreatureStep.h"
#include "app/assembly/ServicesStep.h"

#include "ui/HudParts.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace Tovrelune::App {

struct InterfaceStep {
    Engine::Canvas* canvas = nullptr;
    UI::HudParts hud;  // as built; its panel layer is where the panels go

    // The HUD wired to whichever of the creature's and the services' parts exist; the camera (when
    // there is one) framed to the band the HUD leaves to the room.
    static InterfaceStep Build(Engine::Scene& scene, const GameAssets& assets, const CameraStep& camera,
                               const CreatureStep& creature, const ServicesStep& services);
    // The same for a scene without a camera step (a test or benchmark of the interface alone).
    static InterfaceStep Build(Engine::Scene& scene, const GameAssets& assets, const CreatureStep& creature,
                               const ServicesStep& services) {
        return Build(scene, assets, CameraStep{}, creature, services);
    }
};

}  // namespace Tovrelune::App
