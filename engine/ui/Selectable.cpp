// Control states and their tint.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FadeGroup.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && FadeGroup::AllowsInteraction(GetGameObject());
}

void Selectable::OnPointerDown(glm::vec2) {
    _pressed = IsInteractable();
    RefreshTint();
}

void Selectable::OnPointerUp(glm::vec2) {
    _pressed = false;
    RefreshTint();
}

void Selectable::OnPointerCancel() {
    _pressed = false;
    RefreshTint();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    _pressed = false;
    RefreshTint();
}

// Fade groups above can lock the control without telling it: look every frame.
void Selectable::Update() { RefreshTint(); }

void Selectable::RefreshTint() {
    // A graphic added after the control still gets the tint.
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) return;
    glm::vec4 tint = normalColor;
    if (!IsInteractable()) {
        tint = disabledColor;
    } else if (_pressed) {
        tint = pressedColor;
    }
    graphic->SetTint(tint);
}

}  // namespace Engine
