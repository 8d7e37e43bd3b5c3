// The panels' fade and scale entrance.
#include "ui/PanelAppear.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::UI {

void PanelAppear::Awake() {
    if (!fade) fade = GetComponent<Engine::FadeGroup>();
}

void PanelAppear::OnEnable() {
    _progress = seconds > 0.0f ? 0.0f : 1.0f;
    Apply();
}

void PanelAppear::Update() {
    if (_progress >= 1.0f) return;
    _progress = std::min(1.0f, _progress + Engine::Time::UnscaledDeltaTime() / seconds);
    Apply();
}

void PanelAppear::Apply() {
    const float eased = Engine::Math::SmoothStep(_progress);
    if (Engine::FadeGroup* group = fade.Get()) group->alpha = startAlpha + (1.0f - startAlpha) * eased;
    if (Engine::RectTransform* rect = card.Get()) {
        const float scale = startScale + (1.0f - startScale) * eased;
        rect->localScale = glm::vec2(scale);
    }
}

}  // namespace Tovrelune::UI
