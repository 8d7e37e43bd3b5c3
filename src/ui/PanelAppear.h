// The gentle entrance of a panel: each time its object is shown it fades in and grows from a
// little smaller to its size over a fifth of a second of unscaled time (a paused game still
// shows its panels).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tovrelune::UI {

// On the panel object, beside the FadeGroup it drives.
class PanelAppear : public Engine::Component {
public:
    float seconds = 0.2f;      // unscaled seconds of the entrance, >= 0 (0 shows at once)
    float startScale = 0.92f;  // the card's scale when it starts to appear
    // Starts above 0 so the panel is never an invisible wall for the frame it appears.
    float startAlpha = 0.05f;
    Engine::Ref<Engine::FadeGroup> fade;      // the panel's own group when not set
    Engine::Ref<Engine::RectTransform> card;  // the part that grows; none: only the fade
    // A card whose list scrolls gives up height before it is scaled: with both set (canvas units,
    // shortest <= tallest), its height follows the room between them, and the list inside it,
    // stretched with the card, scrolls over what no longer shows. 0: the card keeps its height.
    float tallestCardHeight = 0.0f;
    float shortestCardHeight = 0.0f;

    // 0 when it starts appearing, 1 once fully shown.
    float Progress() const noexcept { return _progress; }

    // The scale at which a card fits inside its parent with a small margin: 1 when it fits as
    // designed, less on a screen too short (or too narrow) for it, such as a 3:4 window.
    static float FitScale(const Engine::RectTransform& card);
    // The height a card between `shortest` and `tallest` takes in its parent: all the room there is
    // less the fit's margin, within those bounds.
    static float FitHeight(const Engine::RectTransform& card, float shortest, float tallest);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    // Gives the card the height the room leaves it; whether that changed it.
    bool FitCardHeight();

    float _progress = 1.0f;
    float _fit = 1.0f;  // the fit scale applied last
};

}  // namespace Tovrelune::UI
