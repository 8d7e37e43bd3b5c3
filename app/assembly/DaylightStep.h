// Daylight and sky: the sun through the window, the ambient light and the sky, all driven by the
// time of day.
#pragma once

#include "app/GameAssets.h"

#include "gameplay/staging/SkyController.h"

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Tovrelune::App {

struct DaylightStep {
    Engine::Light* sun = nullptr;
    Engine::RenderSettings* lighting = nullptr;
    Gameplay::SkyController* sky = nullptr;

    // The sky goes through the assets' skies of the day (none: it leaves the lighting as it is).
    static DaylightStep Build(Engine::Scene& scene, const GameAssets& assets);
};

}  // namespace Tovrelune::App
