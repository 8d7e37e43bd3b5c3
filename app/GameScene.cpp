// The scene assembly: what the editor would have placed, set and wired, written out in code, one
// step per area of the scene (see app/README.md). Each step takes what it wires to and hands back
// what it made; the order is the one a reference needs.
#include "app/GameScene.h"

#include "app/assembly/CameraStep.h"
#include "app/assembly/CreatureStep.h"
#include "app/assembly/DaylightStep.h"
#include "app/assembly/InterfaceStep.h"
#include "app/assembly/PanelsStep.h"
#include "app/assembly/RoomStep.h"
#include "app/assembly/ServicesStep.h"
#include "app/assembly/SingletonsStep.h"

namespace Tovrelune::App {

GameSceneObjects GameScene::Assemble(Engine::Scene& scene, const GameAssets& assets) {
    // Singletons first: everything after may cue a sound or count an action.
    const SingletonsStep singletons = SingletonsStep::Build(scene, assets);
    const DaylightStep daylight = DaylightStep::Build(scene, assets);
    const CameraStep camera = CameraStep::Build(scene);
    const RoomStep room = RoomStep::Build(scene, assets);
    const CreatureStep creature = CreatureStep::Build(scene, assets);
    const ServicesStep services = ServicesStep::Build(scene, assets, creature, room);
    const InterfaceStep interface = InterfaceStep::Build(scene, assets, camera, creature, services);
    const PanelsStep panels = PanelsStep::Build(assets, creature, services, interface);

    GameSceneObjects objects;
    objects.ads = singletons.ads;
    objects.audio = singletons.audio;
    objects.sun = daylight.sun;
    objects.lighting = daylight.lighting;
    objects.sky = daylight.sky;
    objects.camera = camera.camera;
    objects.creature = creature.root;
    objects.controller = creature.controller;
    objects.visualizer = creature.visualizer;
    objects.bootstrap = services.bootstrap;
    objects.interface = interface.canvas;
    objects.hud = interface.hud;
    objects.panels = panels.views;
    return objects;
}

}  // namespace Tovrelune::App
