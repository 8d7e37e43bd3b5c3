// Pointer routing: top-most target, handler chain, click or drag.
#include "engine/ui/InterfaceEvents.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace Engine {

namespace {
// The instance that last installed Input's hit test. OnDisable compares itself with it, so an
// instance that is switched off late does not remove the test a newer one has put in place.
const InterfaceEvents* hitTestOwner = nullptr;
}

Graphic* InterfaceEvents::TopmostAt(const Scene& scene, glm::vec2 screen) {
    std::vector<Graphic*> graphics;
    Canvas::CollectGraphics(scene, graphics);
    // The list is in draw order, so walking it from the back meets the top-most graphic first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->TakesPointerAt(screen)) return *it;
    }
    return nullptr;
}

bool InterfaceEvents::IsPointerOverInterface(const Scene& scene, glm::vec2 screen) {
    return TopmostAt(scene, screen) != nullptr;
}

bool InterfaceEvents::IsPointerOverInterface() const {
    return IsPointerOverInterface(GetScene(), Input::PointerPosition());
}

// Walks from the object up through its parents, so the innermost handler wins. With a button
// inside a scroll frame, the plain search stops at the button, while the wantsDrag search passes
// it and stops at the frame.
PointerHandler* InterfaceEvents::HandlerAbove(GameObject& object, Component** component, bool wantsDrag) {
    std::vector<Component*> components;
    for (GameObject* o = &object; o != nullptr; o = o->Parent()) {
        components.clear();
        o->GetAllComponents(components);
        for (Component* c : components) {
            // A disabled handler does not end the search; the press can still reach one further
            // up.
            if (!c->IsActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<PointerHandler*>(c);
            if (handler == nullptr || (wantsDrag && !handler->WantsDrag())) continue;
            // Written only when a handler is found, so callers must start their pointer at null.
            if (component != nullptr) *component = c;
            return handler;
        }
    }
    return nullptr;
}

InterfaceEvents* InterfaceEvents::Find(const Scene& scene) { return scene.FindFirst<InterfaceEvents>(true); }

// Targets are kept from press to release and may be disabled in between, so they are checked again
// through here before use. A control disabled during a press gets no further calls.
PointerHandler* InterfaceEvents::Live(const Ref<Component>& component) {
    Component* c = component.Get();
    return c != nullptr && c->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

PointerHandler* InterfaceEvents::PressedHandler() const { return Live(_pressed); }

void InterfaceEvents::PointerDown(glm::vec2 screen) {
    _down = true;
    _dragging = false;
    _pressPosition = _lastPosition = screen;
    _pressed = nullptr;
    _dragTarget = nullptr;
    Component* pressed = nullptr;
    if (Graphic* target = TopmostAt(GetScene(), screen)) {
        HandlerAbove(target->GetGameObject(), &pressed);
        Component* drag = nullptr;
        HandlerAbove(target->GetGameObject(), &drag, true);
        _dragTarget = drag;
    }
    _pressed = pressed;
    // A press anywhere but on the focused field lets go of the keyboard.
    std::vector<InputField*> fields;
    GetScene().FindAll<InputField>(fields);
    for (InputField* field : fields) {
        if (field->IsFocused() && field != pressed) field->DeactivateInputField();
    }
    if (PointerHandler* handler = Live(_pressed)) handler->OnPointerDown(screen);
}

void InterfaceEvents::PointerMove(glm::vec2 screen) {
    if (!_down) return;
    const glm::vec2 delta = screen - _lastPosition;
    _lastPosition = screen;
    if (!_dragging) {
        // The threshold is in pixels at 160 dpi: the default 10 means 20 pixels on a 320 dpi
        // screen.
        const float threshold = dragThreshold * Screen::Dpi() / 160.0f;
        PointerHandler* drag = Live(_dragTarget);
        // Below the threshold, or with no drag target, the press can still become a click however
        // far the pointer has moved.
        if (drag == nullptr || glm::length(screen - _pressPosition) < threshold) return;
        _dragging = true;
        // A control that is its own drag target, such as a slider, keeps the press and gets no
        // cancel; on release it receives both OnEndDrag and OnPointerUp.
        if (_pressed.Get() != _dragTarget.Get()) {
            if (PointerHandler* pressed = Live(_pressed)) pressed->OnPointerCancel();
            _pressed = nullptr;
        }
        drag->OnBeginDrag(_pressPosition);
        // The first drag step covers the whole way from the press, so the movement held back by
        // the threshold is not lost: after moves to x = 6 and x = 12 from 0, the first delta is
        // 12, not 6.
        drag->OnDrag(screen, screen - _pressPosition);
        return;
    }
    if (PointerHandler* drag = Live(_dragTarget)) drag->OnDrag(screen, delta);
}

void InterfaceEvents::PointerUp(glm::vec2 screen) {
    if (!_down) return;
    // The release point counts as a last move, so a jump past the threshold becomes a drag and not
    // a click. This must come before _down is cleared, since PointerMove ignores moves without a
    // press.
    PointerMove(screen);
    _down = false;
    if (_dragging) {
        _dragging = false;
        if (PointerHandler* drag = Live(_dragTarget)) drag->OnEndDrag(screen);
        if (PointerHandler* pressed = Live(_pressed)) pressed->OnPointerUp(screen);
    } else if (PointerHandler* pressed = Live(_pressed)) {
        pressed->OnPointerUp(screen);
        // A click only when released over the handler it was pressed on.
        Component* under = nullptr;
        if (Graphic* target = TopmostAt(GetScene(), screen)) HandlerAbove(target->GetGameObject(), &under);
        // Handlers are compared, not graphics: pressing a button's label and releasing on its
        // background still clicks.
        if (under == _pressed.Get()) pressed->OnPointerClick(screen);
    }
    _pressed = nullptr;
    _dragTarget = nullptr;
}

void InterfaceEvents::ProcessFrameInput() {
    for (const PointerEvent& event : Input::PointerEvents()) {
        switch (event.kind) {
            case PointerEventKind::Down: PointerDown(event.position); break;
            case PointerEventKind::Move: PointerMove(event.position); break;
            case PointerEventKind::Up: PointerUp(event.position); break;
        }
    }
}

void InterfaceEvents::OnEnable() {
    // Without an application there is no frame hook, and events are routed only when the pointer
    // methods are called directly.
    if (Application* application = GetScene().GetApplication()) {
        _frameHook = application->Phase(FramePhase::Input).Subscribe([this] { ProcessFrameInput(); });
    }
    hitTestOwner = this;
    Scene* scene = &GetScene();
    // The test holds the scene and not this component, so it needs the scene to be alive for as
    // long as it is installed.
    Input::SetInterfaceHitTest([scene](glm::vec2 screen) { return IsPointerOverInterface(*scene, screen); });
}

void InterfaceEvents::OnDisable() {
    _frameHook.Reset();
    if (hitTestOwner == this) {
        hitTestOwner = nullptr;
        Input::SetInterfaceHitTest(nullptr);
    }
}

}  // namespace Engine
