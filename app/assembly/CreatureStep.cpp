// The creature's root object and the components that live on it from the start.
#include "app/assembly/CreatureStep.h"

#include "gameplay/staging/RoomLayout.h"

#include "engine/math/Math.h"

namespace Tovrelune::App {

CreatureStep CreatureStep::Build(Engine::Scene& scene, const GameAssets& assets) {
    CreatureStep made;
    Engine::GameObject& creature = scene.CreateGameObject("Creature");
    creature.SetLayer(Layer);
    creature.GetTransform().SetPosition(Gameplay::RoomLayout::CreatureHome);
    creature.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, 0.0f));
    Gameplay::CreatureController& controller = creature.AddComponent<Gameplay::CreatureController>();
    controller.config = assets.content.config;
    controller.evolutionTable = assets.content.evolutionTable;
    Gameplay::CreatureVisualizer& visualizer = creature.AddComponent<Gameplay::CreatureVisualizer>();
    visualizer.creature = controller;
    visualizer.table = assets.visuals;
    visualizer.anchor = creature;

    // A little above the tallest creature's head.
    Engine::GameObject& speechAnchor = scene.CreateGameObject("speechAnchor", &creature);
    speechAnchor.GetTransform().SetLocalPosition({0.0f, 1.35f, 0.0f});

    made.root = &creature;
    made.controller = &controller;
    made.visualizer = &visualizer;
    made.speechAnchor = &speechAnchor.GetTransform();
    return made;
}

}  // namespace Tovrelune::App
