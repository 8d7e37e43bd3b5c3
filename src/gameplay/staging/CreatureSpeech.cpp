// The speech bubble: what makes the creature talk, where the line starts, and its rise and fade.
#include "gameplay/staging/CreatureSpeech.h"

#include "gameplay/CreatureController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Tovrelune::Gameplay {

namespace {

// How far above the visible body a line starts, in world units.
constexpr float HeadClearance = 0.12f;
// The share of a line's life spent fully opaque.
constexpr float OpaqueShare = 0.65f;

}  // namespace

// Any reason outside the three cases gives an empty view, which the subscribers in OnEnable treat
// as silence. The views point at string literals, so a caller may keep them.
std::string_view CreatureSpeech::FoodRefusalLine(CareRefusal reason) {
    switch (reason) {
        case CareRefusal::Full: return "Je n’ai plus faim\u202f!";
        case CareRefusal::TooTired: return "Trop fatiguée...";
        case CareRefusal::Asleep: return "Zzz...";
        default: return {};
    }
}

// Only the pairs with words of their own are answered here; the rest falls through to the food
// table. A toy refused because the creature sleeps still gets "Zzz...", and a care product refused
// as TooTired gets the food table's tired line.
std::string_view CreatureSpeech::ItemRefusalLine(ItemCategory category, CareRefusal reason) {
    if (category == ItemCategory::Toy) {
        if (reason == CareRefusal::Full) return "J’ai assez joué pour l’instant !";
        if (reason == CareRefusal::TooTired) return "Trop fatiguée pour jouer…";
    } else if (category == ItemCategory::Care && reason == CareRefusal::Full) {
        return "Pas besoin, je vais très bien !";
    }
    return FoodRefusalLine(reason);
}

// Hide also puts _elapsed at -1, so Update stays idle until the first Say.
void CreatureSpeech::Awake() {
    if (!canvas) canvas = GetGameObject().GetComponentInParent<Engine::Canvas>(true);
    Hide();
}

// The handlers capture this, so the subscriptions must not outlive the enabled state; OnDisable
// drops them. Without a controller nothing is subscribed, though Say still works when called
// directly.
void CreatureSpeech::OnEnable() {
    CreatureController* controller = creature.Get();
    if (controller == nullptr) return;
    _onActionRefused = controller->ActionRefused.Subscribe([this](const CareAction& action, CareRefusal reason) {
        // Disobedience is answered before the action is asked for its message, so RefusalMessage
        // is not consulted for this reason.
        if (reason == CareRefusal::Disobeyed) {
            Say(DisobedienceLines[static_cast<std::size_t>(
                Engine::Random::Index(static_cast<int>(DisobedienceLines.size())))]);
            return;
        }
        const std::string_view message = action.RefusalMessage(reason);
        if (!message.empty()) Say(message);
    });
    _onItemRefused = controller->ItemRefused.Subscribe([this](const ShopItem& item, CareRefusal reason) {
        const std::string_view line = ItemRefusalLine(item.category, reason);
        if (!line.empty()) Say(line);
    });
    _onTicked = controller->Ticked.Subscribe([this](const Core::Creature::SimulationReport& report) {
        // One report may carry both events. Mischief wins, because a second Say would replace the
        // first line at once.
        if (report.MischiefStarted) {
            Say(MischiefLines[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(MischiefLines.size())))]);
        } else if (report.ReliefHappened) {
            Say(ReliefLine);
        }
    });
    _onSpoke = controller->Spoke.Subscribe([this](const std::string& text) { Say(text); });
}

void CreatureSpeech::OnDisable() {
    _onActionRefused.Reset();
    _onItemRefused.Reset();
    _onTicked.Reset();
    _onSpoke.Reset();
}

// Restarts the whole display. The previous line may have left the label inactive, undrawn or half
// faded, so all three are reset here. The text must be set before FitBubble measures it. The
// origin is taken once per line, so the bubble does not follow a creature that walks away. Without
// a label nothing changes, not even the clock.
void CreatureSpeech::Say(std::string_view text) {
    Engine::Text* shown = label.Get();
    if (shown == nullptr) return;
    shown->SetText(std::string(text));
    shown->GetGameObject().SetActive(true);
    ShowDrawing(true);
    ApplyOpacity(1.0f);
    FitBubble();
    _elapsed = 0.0f;
    _origin = FindOrigin();
}

// The negative value is the mark Update tests to know that no line is running.
void CreatureSpeech::Hide() {
    if (Engine::Text* text = label.Get()) text->GetGameObject().SetActive(false);
    _elapsed = -1.0f;
}

// Switches the components and leaves the label's object active, so a line that passes behind the
// camera keeps ageing and can reappear before its life ends.
void CreatureSpeech::ShowDrawing(bool drawn) {
    if (Engine::Text* text = label.Get()) text->SetEnabled(drawn);
    if (Engine::Image* back = bubble.Get()) back->SetEnabled(drawn);
}

// Only alpha is replaced, so the colours set in the editor survive; an alpha set there does not.
void CreatureSpeech::ApplyOpacity(float opacity) {
    if (Engine::Text* text = label.Get()) {
        glm::vec4 color = text->Color();
        color.a = opacity;
        text->SetColor(color);
    }
    if (Engine::Image* back = bubble.Get()) {
        glm::vec4 color = back->Color();
        color.a = opacity;
        back->SetColor(color);
    }
}

void CreatureSpeech::FitBubble() {
    Engine::Text* text = label.Get();
    if (text == nullptr) return;
    Engine::RectTransform& rect = text->Rect();
    // The floor of 1 keeps a usable text width when the padding eats the whole maximum. With the
    // defaults the text may take 360 - 36 = 324 units: a text preferring 100 gives a bubble 136
    // wide, one preferring 500 stops at 360.
    const float widest = std::max(maxBubbleWidth - 2.0f * bubblePadding.x, 1.0f);
    const float width = std::min(text->PreferredWidth(), widest);
    rect.SetSize({width + 2.0f * bubblePadding.x, rect.Size().y});
    // Height comes second, so that it is asked for once the label has its final width and the text
    // has wrapped to it.
    rect.SetSize({rect.Size().x, text->PreferredHeight() + 2.0f * bubblePadding.y});
}

glm::vec3 CreatureSpeech::FindOrigin() const {
    const Engine::Transform* point = anchor.Get();
    if (point == nullptr) return glm::vec3(0.0f);
    const Engine::GameObject& anchorObject = point->GetGameObject();
    // The anchor's parent is measured so that the model beside the anchor counts; an anchor
    // without a parent is measured by itself.
    const Engine::GameObject& body = anchorObject.Parent() != nullptr ? *anchorObject.Parent() : anchorObject;
    std::vector<Engine::MeshRenderer*> renderers;
    body.GetComponentsInChildren<Engine::MeshRenderer>(renderers, false);
    bool found = false;
    Engine::Bounds merged;
    for (const Engine::MeshRenderer* renderer : renderers) {
        if (!renderer->IsActiveAndEnabled()) continue;
        // The first box replaces the default one instead of merging with it, which would pull the
        // default box into the result.
        if (!found) {
            merged = renderer->WorldBounds();
            found = true;
        } else {
            merged.Encapsulate(renderer->WorldBounds());
        }
    }
    // With nothing visible to measure, the anchor's own position serves.
    if (!found) return point->Position();
    return {merged.center.x, merged.Max().y + HeadClearance, merged.center.z};
}

Engine::Canvas* CreatureSpeech::OverlayCanvas() const {
    if (Engine::Canvas* set = canvas.Get()) return set;
    const Engine::Text* text = label.Get();
    return text != nullptr ? text->Rect().GetCanvas() : nullptr;
}

void CreatureSpeech::Update() {
    if (_elapsed < 0.0f) return;
    Engine::Text* text = label.Get();
    if (text == nullptr) return;
    // The floor also keeps the division for progress away from zero.
    const float life = std::max(duration, 0.2f);
    _elapsed += Engine::Time::DeltaTime();
    if (_elapsed >= life) {
        Hide();
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(GetScene());
    // The clock has already advanced, so a line still expires on time while there is no main
    // camera.
    if (camera == nullptr) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(_origin);
    // A point behind the camera still yields screen coordinates, so depth decides whether the
    // bubble is drawn.
    const bool behind = screen.z < 0.0f;
    ShowDrawing(!behind);

    const float progress = _elapsed / life;
    const Engine::Canvas* overlay = OverlayCanvas();
    const float scale = overlay != nullptr && overlay->ScaleFactor() > 0.0f ? overlay->ScaleFactor() : 1.0f;
    // The whole bubble stays on screen, a margin inside its edges, wherever the creature stands.
    Engine::RectTransform& rect = text->Rect();
    glm::vec2 position{screen.x / scale, screen.y / scale + progress * riseDistance};
    if (overlay != nullptr) {
        constexpr float EdgeMargin = 8.0f;
        const glm::vec2 area = overlay->CanvasSize();
        const glm::vec2 size = rect.Size();
        // These bounds are for the pivot, not the edges. A bubble 200 wide with pivot 0.5 on a
        // canvas 800 wide may have its pivot from 108 to 692.
        const glm::vec2 low = size * rect.pivot + EdgeMargin;
        const glm::vec2 high = area - size * (glm::vec2(1.0f) - rect.pivot) - EdgeMargin;
        // std::clamp requires low <= high, which fails when the bubble is larger than the canvas.
        // Then x goes to the middle and y stays as computed.
        position = glm::vec2(high.x >= low.x ? std::clamp(position.x, low.x, high.x) : area.x * 0.5f,
                             high.y >= low.y ? std::clamp(position.y, low.y, high.y) : position.y);
    }
    rect.anchoredPosition = position;
    // Above 1 until 65% of the life has passed, hence the clamp; then it falls evenly, to 0.5 at
    // progress 0.825 and to 0 at the end.
    ApplyOpacity(std::clamp((1.0f - progress) / (1.0f - OpaqueShare), 0.0f, 1.0f));
}

}  // namespace Tovrelune::Gameplay
