// Fades and locks a whole part of the interface at once: its alpha multiplies the alpha of every
// graphic on its object and below; with interactable off no control below reacts; with
// blocksPointer off nothing below takes the pointer (presses pass through to what is behind).
// Groups above it count too, unless ignoreParentGroups.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

class FadeGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;

    // What the groups on `object` and above it allow (enabled groups on active objects only).
    static float AlphaFor(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsPointer(const GameObject& object);
};

}  // namespace Engine
