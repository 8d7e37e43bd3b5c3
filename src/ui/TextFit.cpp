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

// Steps the font size down until a label and its companions all stay inside their boxes.
// LateUpdate compares cheap readings with those of the last fit and calls Fit on a difference. Fit
// stores the new readings, then sets sizes and measures with Fits until they pass or the floor is
// reached.
bool TextFit::Fits(Engine::Text& label) {
    const glm::vec2 box = label.Rect().Size();
    const Engine::TextLayoutResult& laid = label.Layout();
    return laid.width <= box.x + Slack && laid.height <= box.y + Slack;
}

bool TextFit::Fit() {
    if (!_label) _label = GetComponent<Engine::Text>();
    Engine::Text* label = _label.Get();
    if (label == nullptr) return true;
    // Recorded even if the text ends up not fitting, so LateUpdate does not retry the same text
    // and placement each frame.
    _fittedText = label->GetText();
    _fittedIn = PlacementOf(label->Rect());
    _fittedScale = InterfaceTextScale::Generation();
    const float floor = std::min(minFontSize, maxFontSize);
    float size = maxFontSize * InterfaceTextScale::Factor();
    const auto setSize = [&](float value) {
        label->SetFontSize(value);
        for (const Engine::Ref<Engine::Text>& other : sameSize) {
            if (Engine::Text* text = other.Get()) text->SetFontSize(value);
        }
    };
    const auto allFit = [&] {
        if (!Fits(*label)) return false;
        for (const Engine::Ref<Engine::Text>& other : sameSize) {
            if (Engine::Text* text = other.Get(); text != nullptr && !Fits(*text)) return false;
        }
        return true;
    };
    // Starting again from full size is what lets the font grow back. With 24, a floor of 14 and a
    // text scale of 1, at most ten steps follow.
    setSize(size);
    while (!allFit() && size > floor) {
        size = std::max(floor, size - 1.0f);
        setSize(size);
    }
    // Measured again, because the loop also ends at the floor with text still too large.
    return allFit();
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
