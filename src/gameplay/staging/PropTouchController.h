// Turns each new press on the room (finger or mouse) that the interface did not take into a ray
// from the camera: a hit on the creature goes to its CreatureTouch, a hit on a room object with a
// TouchableProp makes the creature comment on that object. On an awake creature the press waits
// to see what it becomes: let go where it began, it is a tap (the poke); drawn slowly over the
// creature, it is a stroke (the caress, purring), again and again as the finger goes on. A quick
// swipe across it is neither. One per scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {

class CreatureController;
class CreatureTouch;

class PropTouchController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;  // empty: the scene's controller, found at creation
    Engine::Ref<Engine::Camera> view;          // empty: the main camera at creation
    int mask = Engine::Physics::AllLayers;     // layers a tap can reach
    float maxDistance = 30.0f;                 // ray length, world units; >= 1
    // A press that moves less than this (a share of the screen's height) is still a tap.
    float tapSlop = 0.02f;
    // A stroke: each stretch of this much travel over the creature (a share of the screen's height),
    // no faster than strokeTopSpeed (screen heights a second, over the stretch), strokes it once.
    float strokeDistance = 0.05f;
    float strokeTopSpeed = 1.6f;

    // What one press at `screen` (pixels) did: Creature (its Poke took it), Prop (the creature
    // commented on an object), or Nothing (ignored, missed, or an object with nothing to say).
    enum class TapOutcome : int { Nothing = 0, Creature = 1, Prop = 2 };
    TapOutcome HandlePress(glm::vec2 screen);
    // True while a press on the awake creature is held (a tap or a stroke in the making).
    bool Holding() const noexcept { return _holding; }

    void Awake() override;
    void Update() override;

private:
    // The creature's touch under `screen`, when a ray from there hits it; null otherwise.
    CreatureTouch* CreatureAt(glm::vec2 screen) const;
    void FollowHold();

    bool _holding = false;  // a press on the awake creature, not yet let go
    bool _stroked = false;  // it has stroked at least once: no tap when let go
    glm::vec2 _pressedAt{0.0f};
    glm::vec2 _last{0.0f};
    float _travelled = 0.0f;  // pixels since the press, along the way
    float _stretch = 0.0f;    // pixels over the creature since the last stroke
    double _stretchStarted = 0.0;
};

}  // namespace Tovrelune::Gameplay
