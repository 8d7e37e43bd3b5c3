// The panels' fade and scale entrance.
#include "ui/PanelAppear.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::UI {

// A group assigned beforehand wins; otherwise the FadeGroup on the same object is taken. With
// neither, Apply skips the alpha and still scales the card.
void PanelAppear::Awake() {
    if (!fade) fade = GetComponent<Engine::FadeGroup>();
}

void PanelAppear::OnEnable() {
    // With zero seconds progress starts at 1, so Update goes straight to its settled branch and
    // never divides by zero.
    _progress = seconds > 0.0f ? 0.0f : 1.0f;
    // Applied here so the first frame shown already has the starting alpha and scale, not those
    // left from the last showing.
    Apply();
}

namespace {
constexpr float FitMargin = 8.0f;  // canvas units kept free around a card
}

float PanelAppear::FitHeight(const Engine::RectTransform& card, float shortest, float tallest) {
    const Engine::RectTransform* parent = card.ParentRect();
    if (parent == nullptr) return tallest;
    // The upper bound is raised to at least `shortest` because std::clamp needs ordered bounds. A
    // parent 600 high leaves 584: bounds 400 and 700 give 584, bounds 400 and 500 give 500.
    return std::clamp(parent->Size().y - 2.0f * FitMargin, shortest, std::max(shortest, tallest));
}

bool PanelAppear::FitCardHeight() {
    Engine::RectTransform* rect = card.Get();
    if (rect == nullptr || shortestCardHeight <= 0.0f || tallestCardHeight <= 0.0f) return false;
    const float height = FitHeight(*rect, shortestCardHeight, tallestCardHeight);
    if (rect->sizeDelta.y == height) return false;
    rect->sizeDelta.y = height;
    return true;
}

float PanelAppear::FitScale(const Engine::RectTransform& card) {
    const Engine::RectTransform* parent = card.ParentRect();
    if (parent == nullptr) return 1.0f;
    const glm::vec2 room = parent->Size() - glm::vec2(2.0f * FitMargin);
    const glm::vec2 size = card.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    // The tighter axis decides, so the card keeps its proportions: 500 by 800 in a room of 524 by
    // 640 gives 0.8. The floor of 0.1 also covers a parent smaller than its margins, where the
    // room is negative.
    return std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.0f);
}

void PanelAppear::Update() {
    if (_progress >= 1.0f) {
        // A screen that changed shape while the panel is up.
        const bool resized = FitCardHeight();
        if (const Engine::RectTransform* rect = card.Get(); rect != nullptr && (resized || FitScale(*rect) != _fit))
            Apply();
        return;
    }
    _progress = std::min(1.0f, _progress + Engine::Time::UnscaledDeltaTime() / seconds);
    Apply();
}

void PanelAppear::Apply() {
    const float eased = Engine::Math::SmoothStep(_progress);
    if (Engine::FadeGroup* group = fade.Get()) group->alpha = startAlpha + (1.0f - startAlpha) * eased;
    // The height must be settled before FitScale measures the card, or the scale would answer to
    // the old size.
    FitCardHeight();
    if (Engine::RectTransform* rect = card.Get()) {
        _fit = FitScale(*rect);
        const float scale = startScale + (1.0f - startScale) * eased;
        rect->localScale = glm::vec2(scale * _fit);
    }
}

}  // namespace Tovrelune::UI
