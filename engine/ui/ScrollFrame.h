// A vertical scroll frame: dragging inside it moves its content up and down within the viewport,
// never past the content's top or bottom. The content is expected to hang from the viewport's
// top (pivot and anchors at the top, anchoredPosition.y 0 when scrolled to the top); a
// VerticalStack on it makes it grow with its list. An optional indicator's anchors show which
// part of the content is visible; it is hidden while the whole content fits. Everything inside
// the frame is drawn and takes presses only within the viewport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollFrame : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;   // the frame's own rectangle when not set
    Ref<RectTransform> indicator;  // shows the position; it does not take the pointer itself

    // 1 at the top of the content, 0 at its bottom (1 when everything fits).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
    // Arranges the content's VerticalStack now and keeps the position in range.
    void RefreshLayout();
    // How far the content can move, in canvas units (0 when it fits).
    float ScrollRange() const;

    bool WantsDrag() const override { return true; }
    void OnDrag(glm::vec2 screen, glm::vec2 delta) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    void Clamp();
    void UpdateIndicator();
};

}  // namespace Engine
