// The menu button placed beside the top card.
#include "ui/MenuButtonPin.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

glm::vec2 MenuButtonPin::Place(glm::vec2 low, glm::vec2 high, glm::vec2 size, float gapPixels, bool landscape,
                               glm::vec2 screen) {
    glm::vec2 centre = landscape ? glm::vec2(high.x + gapPixels + size.x * 0.5f, high.y - size.y * 0.5f)
                                 : glm::vec2(high.x - size.x * 0.5f, low.y - gapPixels - size.y * 0.5f);
    // Whole on screen, whatever the card does.
    centre.x = std::clamp(centre.x, size.x * 0.5f, std::max(size.x * 0.5f, screen.x - size.x * 0.5f));
    centre.y = std::clamp(centre.y, size.y * 0.5f, std::max(size.y * 0.5f, screen.y - size.y * 0.5f));
    return centre;
}

void MenuButtonPin::LateUpdate() {
    Engine::RectTransform* self = GetGameObject().GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* target = card.Get();
    const HudArrangement* layout = arrangement.Get();
    if (self == nullptr || target == nullptr || layout == nullptr) return;
    const Engine::Canvas* canvas = self->GetCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const Engine::RectCorners corners = target->WorldCorners();
    glm::vec2 low = glm::min(corners.bottomLeft, corners.topRight);
    glm::vec2 high = glm::max(corners.bottomLeft, corners.topRight);
    bool underExtra = false;
    if (!layout->Landscape()) {
        for (const auto& under : alsoUnder) {
            const Engine::RectTransform* rect = under.Get();
            if (rect == nullptr || !rect->GetGameObject().ActiveInHierarchy()) continue;
            const Engine::RectCorners extra = rect->WorldCorners();
            low.y = std::min(low.y, std::min(extra.bottomLeft.y, extra.topRight.y));
            underExtra = true;
        }
    }
    const glm::vec2 size = self->Size() * scale;
    glm::vec2 centre = Place(low, high, size, gap * scale, layout->Landscape(), Engine::Screen::Size());
    // Under the nest's bar, the right end is above the bed: the button takes the left end, above
    // the lamp, clear of the egg in the middle of the room.
    if (underExtra) centre.x = std::max(low.x + size.x * 0.5f, size.x * 0.5f);
    if (std::abs(centre.x - _placed.x) < 0.25f && std::abs(centre.y - _placed.y) < 0.25f) return;
    self->anchorMin = self->anchorMax = glm::vec2(0.5f);
    self->pivot = glm::vec2(0.5f);
    self->SetPosition(centre);
    _placed = self->Position();
}

}  // namespace Tovrelune::UI
