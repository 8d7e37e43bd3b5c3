// The sun, the scene's lighting and the sky controller that drives both.
#include "app/assembly/DaylightStep.h"

#include "engine/math/Math.h"

namespace Tovrelune::App {

DaylightStep DaylightStep::Build(Engine::Scene& scene, const GameAssets& assets) {
    DaylightStep made;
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

    made.sun = &sun;
    made.lighting = &lighting;
    made.sky = &sky;
    return made;
}

}  // namespace Tovrelune::App
