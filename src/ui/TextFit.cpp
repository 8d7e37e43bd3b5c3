// Shrinking a label to its box.
#include "ui/TextFit.h"

#include "ui/InterfaceTextScale.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tovrelune::UI {

namespace {

// Half a unit of slack for rounding in the layout.
constexpr float Slack = 0.5f;

}  // namespace

bool TextFit::Fits(Engine::Text& label) {
    const glm::vec2 box = label.Rect().Size();
    const Engine::TextLayoutResult& laid = label.Layout();
    return laid.width <= box.x + Slack && laid.height <= box.y + Slack;
}

bool TextFit::Fit() {
    if (!_label) _label = GetComponent<Engine::Text>();
    Engine::Text* label = _label.Get();
    if (label == nullptr) return true;
    _fittedText = label->GetText();
    _fittedIn = PlacementOf(label->Rect());
    _fittedScale = InterfaceTextScale::Generation();
    const float floor = std::min(minFontSize, maxFontSize);
    float size = maxFontSize * InterfaceTextScale::Factor();
    label->SetFontSize(size);
    while (!Fits(*label) && size > floor) {
        size = std::max(floor, size - 1.0f);
        label->SetFontSize(size);
    }
    return Fits(*label);
}

void TextFit::LateUpdate() {
    if (!_label) _label = GetComponent<Engine::Text>();
    Engine::Text* label = _label.Get();
    if (label == nullptr) return;
    if (label->GetText() == _fittedText && PlacementOf(label->Rect()) == _fittedIn &&
        InterfaceTextScale::Generation() == _fittedScale) {
        return;
    }
    Fit();
}

TextFit::Placement TextFit::PlacementOf(const Engine::RectTransform& rect) {
    Placement now;
    now.screen = Engine::Screen::Size();
    now.anchors = {rect.anchorMin.x, rect.anchorMin.y, rect.anchorMax.x, rect.anchorMax.y};
    now.sizeDelta = rect.sizeDelta;
    if (const Engine::RectTransform* parent = rect.ParentRect()) {
        now.parentAnchors = {parent->anchorMin.x, parent->anchorMin.y, parent->anchorMax.x, parent->anchorMax.y};
        now.parentSizeDelta = parent->sizeDelta;
    }
    return now;
}

}  // namespace Tovrelune::UI
