// Fitting a label to its box: scaled down in small steps, or set a point smaller at a time.
#include "ui/LabelFit.h"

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

bool LabelFit::Fits(Engine::Text& text) {
    const glm::vec2 box = text.Rect().Size();
    const Engine::TextLayoutResult& laid = text.Layout();
    return laid.width <= box.x + Slack && laid.height <= box.y + Slack;
}

void LabelFit::Awake() {
    if (!label) label = GetComponent<Engine::Text>();
    if (const Engine::Text* text = label.Get()) _designedDelta = text->Rect().sizeDelta;
}

bool LabelFit::FitNow() {
    Engine::Text* text = label.Get();
    if (text == nullptr) return true;
    if (shrink == Shrink::Scale) {
        ScaleToFit(*text);
    } else {
        ShrinkFontToFit(*text);
    }
    _fittedText = text->GetText();
    _fittedIn = PlacementOf(text->Rect());
    _fittedScale = InterfaceTextScale::Generation();
    _fitted = true;
    return Fits(*text);
}

void LabelFit::ScaleToFit(Engine::Text& text) {
    Engine::RectTransform& rect = text.Rect();
    // A size given from outside since the last fit is the new design.
    if (_fitted && rect.sizeDelta != _fittedIn.sizeDelta) _designedDelta = rect.sizeDelta;
    const glm::vec2 span = rect.Size() - rect.sizeDelta;  // what the anchors give
    const glm::vec2 box = span + _designedDelta;
    const float floor = std::clamp(smallestScale, 0.1f, 1.0f);
    // Above 1 with the larger text: laid out in a smaller box and drawn larger into its own.
    float scale = InterfaceTextScale::Factor();
    rect.sizeDelta = box / scale - span;
    while (scale > floor && !Fits(text)) {
        scale = std::max(scale - ScaleStep, floor);
        rect.sizeDelta = box / scale - span;
    }
    rect.localScale = glm::vec2(scale);
}

void LabelFit::ShrinkFontToFit(Engine::Text& text) const {
    const float floor = std::min(minFontSize, maxFontSize);
    const auto setSize = [&](float value) {
        text.SetFontSize(value);
        for (const Engine::Ref<Engine::Text>& other : sameSize) {
            if (Engine::Text* label = other.Get()) label->SetFontSize(value);
        }
    };
    const auto allFit = [&] {
        if (!Fits(text)) return false;
        for (const Engine::Ref<Engine::Text>& other : sameSize) {
            if (Engine::Text* label = other.Get(); label != nullptr && !Fits(*label)) return false;
        }
        return true;
    };
    float size = maxFontSize * InterfaceTextScale::Factor();
    setSize(size);
    while (!allFit() && size > floor) {
        size = std::max(floor, size - 1.0f);
        setSize(size);
    }
}

void LabelFit::LateUpdate() {
    if (!label) label = GetComponent<Engine::Text>();
    Engine::Text* text = label.Get();
    if (text == nullptr) return;
    if (_fitted && text->GetText() == _fittedText && PlacementOf(text->Rect()) == _fittedIn &&
        _fittedScale == InterfaceTextScale::Generation()) {
        return;
    }
    FitNow();
}

LabelFit::Placement LabelFit::PlacementOf(const Engine::RectTransform& rect) {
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
