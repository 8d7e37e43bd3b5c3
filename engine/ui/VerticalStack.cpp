// Top-down stacking of children.
#include "engine/ui/VerticalStack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void VerticalStack::Arrange() {
    RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) return;
    float y = padding.y;
    bool first = true;
    for (GameObject* child : GetGameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        if (!first) y += spacing;
        first = false;
        const float height = rect->Size().y;
        rect->anchorMin = glm::vec2(0.0f, 1.0f);
        rect->anchorMax = glm::vec2(1.0f, 1.0f);
        rect->pivot = glm::vec2(rect->pivot.x, 1.0f);
        rect->sizeDelta = glm::vec2(-(padding.x + padding.z), height);
        // Left edge at the left padding whatever the child's pivot.
        rect->anchoredPosition = glm::vec2(padding.x * (1.0f - rect->pivot.x) - padding.z * rect->pivot.x, -y);
        y += height;
    }
    y += padding.w;
    // The stack's own height; its width stays as laid out by its parent.
    const glm::vec2 size = own->Size();
    own->SetSize(glm::vec2(size.x, y));
}

}  // namespace Engine
