// Scrolling: the content's offset from the top, kept within what it can travel.
#include "engine/ui/ScrollFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/VerticalStack.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform* ScrollFrame::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetGameObject().GetComponent<RectTransform>();
}

// How far the content can travel, in canvas units: content 500 high in a view of 200 gives 300.
// Content that fits gives 0, as does a missing rectangle.
float ScrollFrame::ScrollRange() const {
    const RectTransform* box = content.Get();
    const RectTransform* view = View();
    if (box == nullptr || view == nullptr) return 0.0f;
    return std::max(box->Size().y - view->Size().y, 0.0f);
}

// 1 is the top and 0 the bottom: an offset of 75 in a range of 300 gives 0.75. With nothing to
// scroll it reports the top.
float ScrollFrame::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    const RectTransform* box = content.Get();
    if (range <= 0.0f || box == nullptr) return 1.0f;
    return 1.0f - std::clamp(box->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollFrame::SetVerticalNormalizedPosition(float position) {
    RectTransform* box = content.Get();
    if (box == nullptr) return;
    box->anchoredPosition.y = (1.0f - std::clamp(position, 0.0f, 1.0f)) * ScrollRange();
    UpdateIndicator();
}

void ScrollFrame::RefreshLayout() {
    if (RectTransform* box = content.Get()) {
        // The stack is arranged before clamping, because the range is measured from the content's
        // size.
        if (auto* stack = box->GetGameObject().GetComponent<VerticalStack>()) stack->Arrange();
    }
    Clamp();
}

void ScrollFrame::OnDrag(glm::vec2, glm::vec2 delta) {
    RectTransform* box = content.Get();
    RectTransform* view = View();
    if (box == nullptr || view == nullptr) return;
    // Screen pixels to the view's canvas units.
    const glm::mat3 m = view->LocalToScreenMatrix();
    // The matrix's second column is one unit of y in screen pixels, and its length is the scale
    // even under rotation. At 2 pixels per unit, a drag of 30 pixels moves the content 15 units.
    const float pixelsPerUnit = glm::length(glm::vec2(m[1]));
    if (pixelsPerUnit <= 0.0f) return;
    box->anchoredPosition.y += delta.y / pixelsPerUnit;
    Clamp();
}

// Repeated each frame because the content's size and position are open to change from outside,
// which can leave the offset out of range.
void ScrollFrame::LateUpdate() { Clamp(); }

void ScrollFrame::Clamp() {
    if (RectTransform* box = content.Get())
        box->anchoredPosition.y = std::clamp(box->anchoredPosition.y, 0.0f, ScrollRange());
    UpdateIndicator();
}

void ScrollFrame::UpdateIndicator() {
    RectTransform* bar = indicator.Get();
    const RectTransform* box = content.Get();
    const RectTransform* view = View();
    if (bar == nullptr || box == nullptr || view == nullptr) return;
    // A bar the length of the frame says nothing: it shows only while there is somewhere to go.
    const bool scrolls = ScrollRange() > 0.0f;
    if (bar->GetGameObject().ActiveSelf() != scrolls) bar->GetGameObject().SetActive(scrolls);
    const float contentHeight = box->Size().y;
    // The bar's length is the share of the content in view. For content 500, view 200 and offset
    // 75, visible is 0.4 and fromTop is 0.25 * 0.6 = 0.15, so the anchors run from 0.45 to 0.85.
    // Scaling by 1 - visible makes the bar end exactly at 0 at the bottom.
    const float visible = contentHeight > 0.0f ? std::clamp(view->Size().y / contentHeight, 0.0f, 1.0f) : 1.0f;
    const float fromTop = (1.0f - VerticalNormalizedPosition()) * (1.0f - visible);
    bar->anchorMax.y = 1.0f - fromTop;
    bar->anchorMin.y = 1.0f - fromTop - visible;
}

}  // namespace Engine
