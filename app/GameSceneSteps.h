// What each step of the scene assembly made, as built: the handles a scene test or a tool reads
// right after assembling the game (plain pointers, valid while the scene keeps the objects).
#pragma once

#include "app/assembly/CameraStep.h"
#include "app/assembly/CreatureStep.h"
#include "app/assembly/DaylightStep.h"
#include "app/assembly/InterfaceStep.h"
#include "app/assembly/PanelsStep.h"
#include "app/assembly/RoomStep.h"
#include "app/assembly/ServicesStep.h"
#include "app/assembly/SingletonsStep.h"

namespace Tovrelune::App {

struct GameSceneSteps {
    SingletonsStep singletons;
    DaylightStep daylight;
    CameraStep camera;
    RoomStep room;
    CreatureStep creature;
    ServicesStep services;
    InterfaceStep interface;
    PanelsStep panels;
};

}  // namespace Tovrelune::App
