// The scene assembly: what the editor would have placed, set and wired, written out in code, one
// step per area of the scene (see app/README.md). Each step takes what it wires to and hands back
// what it made; the order is the one a reference needs.
#include "app/GameScene.h"

namespace Tovrelune::App {

GameSceneSteps GameScene::AssembleSteps(Engine::Scene& scene, const GameAssets& assets) {
    GameSceneSteps steps;
    // Singletons first: everything after may cue a sound or count an action.
    steps.singletons = SingletonsStep::Build(scene, assets);
    steps.daylight = DaylightStep::Build(scene, assets);
    steps.camera = CameraStep::Build(scene);
    steps.room = RoomStep::Build(scene, assets);
    steps.creature = CreatureStep::Build(scene, assets, steps.camera, steps.room);
    steps.services = ServicesStep::Build(scene, assets, steps.creature, steps.room, steps.singletons.ads);
    steps.interface = InterfaceStep::Build(scene, assets, steps.camera, steps.creature, steps.services);
    steps.panels = PanelsStep::Build(assets, steps.creature, steps.services, steps.interface);
    return steps;
}

GameSceneObjects GameScene::Assemble(Engine::Scene& scene, const GameAssets& assets) {
    return ObjectsOf(AssembleSteps(scene, assets));
}

GameSceneObjects GameScene::ObjectsOf(const GameSceneSteps& steps) {
    GameSceneObjects objects;
    objects.ads = steps.singletons.ads;
    objects.audio = steps.singletons.audio;
    objects.sun = steps.daylight.sun;
    objects.lighting = steps.daylight.lighting;
    objects.sky = steps.daylight.sky;
    objects.camera = steps.camera.camera;
    objects.room = steps.room.room;
    objects.creature = steps.creature.root;
    objects.controller = steps.creature.controller;
    objects.visualizer = steps.creature.visualizer;
    objects.bootstrap = steps.services.bootstrap;
    objects.interface = steps.interface.canvas;
    objects.hud = steps.interface.hud;
    objects.panels = steps.panels.views;
    return objects;
}

}  // namespace Tovrelune::App
