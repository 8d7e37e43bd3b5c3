// The common part of controls (buttons, sliders, text fields): the interactable switch, honoured
// together with the fade groups above, and the colour tint laid over the target graphic for the
// normal, pressed and disabled states.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace Engine {

class Selectable : public Component, public PointerHandler {
public:
    // The graphic tinted by the control's state; the first graphic on the object when not set
    // (looked for again while there is none).
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself, enabled on an active object, and not locked by a fade group.
    bool IsInteractable() const;
    bool IsPressed() const noexcept { return _pressed; }

    void OnPointerDown(glm::vec2 screen) override;
    void OnPointerUp(glm::vec2 screen) override;
    void OnPointerCancel() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Lays the tint of the current state on the target graphic.
    void RefreshTint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine
