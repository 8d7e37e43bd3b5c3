// Buttons raise their click.
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(glm::vec2) { Click(); }

void Button::Click() {
    if (IsInteractable()) _clicked.Raise();
}

}  // namespace Engine
