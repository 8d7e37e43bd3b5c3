// The panels' fade and scale entrance.
#include "ui/PanelAppear.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

void PanelAppear::Awake() {
    if (!fade) fade = GetComponent<Engine::FadeGroup>();
}

void PanelAppear::OnEnable() {
    _progress = seconds > 0.0f ? 0.0f : 1.0f;
    Apply();
}

void PanelAppear::Update() {
    if (_progress >= 1.0f) {
        // Shown: only a change of the room around the card (a turned screen) rescales it.
        if (card && std::abs(FitScale() - _appliedScale) > 1e-4f) Apply();
        return;
    }
    _progress = std::min(1.0f, _progress + Engine::Time::UnscaledDeltaTime() / seconds);
    Apply();
}

float PanelAppear::FitScale() const {
    const Engine::RectTransform* rect = card.Get();
    const Engine::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) return 1.0f;
    const glm::vec2 size = rect->Size();
    const glm::vec2 room = parent->Size() - 2.0f * std::max(fitMargin, 0.0f);
    if (!(size.x > 0.0f && size.y > 0.0f) || !(room.x > 0.0f && room.y > 0.0f)) return 1.0f;
    return std::min({1.0f, room.x / size.x, room.y / size.y});
}

void PanelAppear::Apply() {
    const float eased = Engine::Math::SmoothStep(_progress);
    if (Engine::FadeGroup* group = fade.Get()) group->alpha = startAlpha + (1.0f - startAlpha) * eased;
    if (Engine::RectTransform* rect = card.Get()) {
        _appliedScale = FitScale();
        const float scale = (startScale + (1.0f - startScale) * eased) * _appliedScale;
        rect->localScale = glm::vec2(scale);
    }
}

}  // namespace Tovrelune::UI
