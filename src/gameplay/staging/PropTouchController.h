// Turns each new press on the room (finger or mouse) that the interface did not take into a ray
// from the camera: a hit on the creature goes to its CreatureTouch, a hit on a room object with a
// TouchableProp makes the creature comment on that object. One per scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {

class CreatureController;

class PropTouchController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;  // empty: the scene's controller, found at creation
    Engine::Ref<Engine::Camera> view;          // empty: the main camera at creation
    int mask = Engine::Physics::AllLayers;     // layers a tap can reach
    float maxDistance = 30.0f;                 // ray length, world units; >= 1

    // What one press at `screen` (pixels) did: Creature (its Poke took it), Prop (the creature
    // commented on an object), or Nothing (ignored, missed, or an object with nothing to say).
    enum class TapOutcome : int { Nothing = 0, Creature = 1, Prop = 2 };
    TapOutcome HandlePress(glm::vec2 screen);

    void Awake() override;
    void Update() override;
};

}  // namespace Tovrelune::Gameplay
