// The burst and the name of a new form, timed in game seconds.
#include "ui/EvolutionMomentView.h"

#include "ui/HudController.h"
#include "ui/PanelWidgets.h"

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

namespace {

// Stages a hatching or an evolution as one timed sequence driven by a single clock, _elapsed. The
// ceremony's event reaches Show, which writes the texts, sets the clock to zero and draws the
// first frame. Update then places the burst, fades the card and adds the frame's time until the
// longer of the two durations is over, when Hide makes the clock negative again. A negative clock
// means that no moment runs; IsOpen reports this to the prompt order.
constexpr float CardFadeSeconds = 0.3f;
constexpr float BurstTurnDegrees = 30.0f;  // a slow turn while it opens, so the rays shimmer

// Cubic ease-out: at t = 0.5 it is already at 1 - 0.125 = 0.875.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

}  // namespace

bool EvolutionMomentView::IsOpen() const { return _elapsed >= 0.0f && Widgets::IsShown(panel); }

std::string EvolutionMomentView::Headline(const Gameplay::EvolutionMoment& moment) {
    if (moment.hatching) return "Éclosion\u202f!";
    return moment.appearanceChanged ? "Évolution\u202f!" : "Elle a grandi\u202f!";
}

std::string EvolutionMomentView::Name(const Gameplay::EvolutionMoment& moment) {
    if (moment.appearanceChanged && !Widgets::IsBlank(moment.formName)) return moment.formName;
    return HudController::StageName(moment.stage);
}

void EvolutionMomentView::OnEnable() {
    if (ceremony) {
        _onTransformed =
            ceremony->Transformed.Subscribe([this](const Gameplay::EvolutionMoment& moment) { Show(moment); });
    }
    if (order) order->Join(Gameplay::PromptTurn::NewLook, [this] { return IsOpen(); });
    Hide();
}

void EvolutionMomentView::OnDisable() {
    _onTransformed.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::NewLook);
    // IsOpen turns false with the clock, although the panel itself is left alone here; OnEnable
    // hides it through Hide.
    _elapsed = -1.0f;
}

void EvolutionMomentView::Show(const Gameplay::EvolutionMoment& moment) {
    Widgets::Write(headlineLabel, Headline(moment));
    Widgets::Write(nameLabel, Name(moment));
    _elapsed = 0.0f;
    Widgets::Show(panel, true);
    // Draws the first frame at once, with the card at alpha 0, so the end state of the previous
    // moment does not flash up.
    Update();
}

void EvolutionMomentView::Hide() {
    _elapsed = -1.0f;
    Widgets::Show(panel, false);
}

void EvolutionMomentView::Update() {
    if (_elapsed < 0.0f) return;
    // The floor keeps the division by burstLife below away from zero.
    const float burstLife = std::max(burstSeconds, 0.1f);
    const float life = std::max(nameSeconds, burstLife);
    if (_elapsed >= life) {
        Hide();
        return;
    }
    PlaceBurst(std::min(_elapsed / burstLife, 1.0f));
    if (Engine::FadeGroup* fade = card.Get()) {
        // With a life of 2.8 s the card is at 0.5 after 0.15 s, full from 0.3 s to 2.5 s, and back
        // at 0.5 at 2.65 s.
        const float in = std::clamp(_elapsed / CardFadeSeconds, 0.0f, 1.0f);
        const float out = std::clamp((life - _elapsed) / CardFadeSeconds, 0.0f, 1.0f);
        fade->alpha = std::min(in, out);
    }
    _elapsed += Engine::Time::DeltaTime();
}

void EvolutionMomentView::PlaceBurst(float progress) {
    Engine::Image* image = burst.Get();
    if (image == nullptr) return;
    const bool running = progress < 1.0f;
    Widgets::Show(burst, running);
    if (!running) return;
    Engine::RectTransform& rect = image->Rect();
    rect.pivot = {0.5f, 0.5f};  // it opens from its middle
    if (const Engine::Transform* at = anchor.Get()) {
        if (const Engine::Camera* camera = Engine::Camera::Main(GetScene())) {
            const glm::vec3 screen = camera->WorldToScreenPoint(at->Position() + anchorOffset);
            // A depth of zero or less is not in front of the camera, so its x and y mean nothing
            // on screen; the burst then keeps its last place.
            if (screen.z > 0.0f) rect.SetPosition({screen.x, screen.y});
        }
    }
    // It opens fast and fades as it slows: a flash, not a wall.
    const float grown = 0.25f + 0.75f * EaseOut(progress);
    // Half way through, grown is 0.25 + 0.75 * 0.875 = 0.906 while the alpha below is still 0.75.
    rect.sizeDelta = glm::vec2(burstSize);
    rect.localScale = glm::vec2(grown);
    rect.rotation = BurstTurnDegrees * progress;
    glm::vec4 colour = image->Color();
    colour.a = 1.0f - progress * progress;
    image->SetColor(colour);
}

}  // namespace Tovrelune::UI
