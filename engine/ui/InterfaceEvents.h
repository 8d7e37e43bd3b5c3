// Pointer routing for the scene's interface, one per scene (a canvas adds it when missing). At
// each frame's input step it hands this frame's pointer events to the controls:
//   a press goes to the top-most graphic under it that takes the pointer (draw order: later is on
//   top; inactive objects, disabled graphics, non-targets and fade groups that let the pointer
//   through are skipped), then to the first pointer handler on that graphic's object or above;
//   a release over the same handler is a click; moving past dragThreshold pixels hands the press
//   to the nearest handler that wants drags (a scroll frame, a slider).
// It also answers "is the pointer over the interface" for Input.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <glm/glm.hpp>

namespace Engine {

class Graphic;
class PointerHandler;
class Scene;

class InterfaceEvents : public Component {
public:
    float dragThreshold = 10.0f;  // screen pixels

    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp(glm::vec2 screen);
    // Routes Input's events of this frame (the frame's input step does it).
    void ProcessFrameInput();

    // The handler the pointer is pressing now, or null.
    PointerHandler* PressedHandler() const;
    bool IsDragging() const noexcept { return _dragging; }
    bool IsPointerOverInterface() const;

    // The top-most graphic taking the pointer at a screen point, or null.
    static Graphic* TopmostAt(const Scene& scene, glm::vec2 screen);
    static bool IsPointerOverInterface(const Scene& scene, glm::vec2 screen);
    // The first live pointer handler on `object` or above it, and the component that is it.
    static PointerHandler* HandlerAbove(GameObject& object, Component** component = nullptr, bool wantsDrag = false);
    // The scene's routing, or null.
    static InterfaceEvents* Find(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    static PointerHandler* Live(const Ref<Component>& component);

    Ref<Component> _pressed;
    Ref<Component> _dragTarget;
    bool _down = false;
    bool _dragging = false;
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
    Subscription _frameHook;
};

}  // namespace Engine
