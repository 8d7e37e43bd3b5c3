// Fitting a label to its box by laying it out larger and scaling it down in small steps.
#include "ui/HudLabelFit.h"

#include "ui/InterfaceTextScale.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tovrelune::UI {

namespace {

// Half a canvas unit of slack: glyph metrics are fractional.
constexpr float Slack = 0.5f;
// The scale comes down by this much at each try.
constexpr float ScaleStep = 0.02f;

}  // namespace

bool HudLabelFit::Fits(const Engine::Text& text) {
    const glm::vec2 box = text.Rect().Size();
    if (!text.Wrap() && text.PreferredWidth() > box.x + Slack) return false;
    return text.PreferredHeight() <= box.y + Slack;
}

void HudLabelFit::Awake() {
    if (!label) label = GetComponent<Engine::Text>();
    if (const Engine::Text* text = label.Get()) _designedDelta = text->Rect().sizeDelta;
}

HudLabelFit::Surroundings HudLabelFit::Current(const Engine::RectTransform& rect) const {
    Surroundings now;
    now.screen = Engine::Screen::Size();
    if (const Engine::RectTransform* parent = rect.ParentRect()) {
        now.parentAnchors = {parent->anchorMin.x, parent->anchorMin.y, parent->anchorMax.x, parent->anchorMax.y};
        now.parentSizeDelta = parent->sizeDelta;
    }
    return now;
}

void HudLabelFit::FitNow() {
    Engine::Text* text = label.Get();
    if (text == nullptr) return;
    Engine::RectTransform& rect = text->Rect();
    const glm::vec2 span = rect.Size() - rect.sizeDelta;  // what the anchors give
    _box = span + _designedDelta;
    const float floor = std::clamp(smallestScale, 0.1f, 1.0f);
    // The larger-text setting starts above 1: the label is laid out in a smaller box and drawn
    // larger into its own, then comes down like any other when that does not fit.
    float scale = InterfaceTextScale::Factor();
    rect.sizeDelta = _box / scale - span;
    while (scale > floor && !Fits(*text)) {
        scale = std::max(scale - ScaleStep, floor);
        rect.sizeDelta = _box / scale - span;
    }
    rect.localScale = glm::vec2(scale);
    _fittedText = text->GetText();
    _fittedIn = Current(rect);
    _fittedScale = InterfaceTextScale::Generation();
}

void HudLabelFit::LateUpdate() {
    const Engine::Text* text = label.Get();
    if (text == nullptr) return;
    if (text->GetText() == _fittedText && Current(text->Rect()) == _fittedIn &&
        InterfaceTextScale::Generation() == _fittedScale) {
        return;
    }
    FitNow();
}

}  // namespace Tovrelune::UI
