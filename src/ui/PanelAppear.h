// The gentle entrance of a panel: each time its object is shown it fades in and grows from a
// little smaller to its size over a fifth of a second of unscaled time (a paused game still
// shows its panels). A card taller or wider than the room its parent gives it (a landscape window,
// a large banner) is shown scaled down to fit, whole, a margin inside that room.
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
    float fitMargin = 12.0f;  // canvas units kept between a fitted card and its parent's edges

    // The scale that fits the card in its parent (1 when it fits at its size).
    float FitScale() const;

    // 0 when it starts appearing, 1 once fully shown.
    float Progress() const noexcept { return _progress; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float _progress = 1.0f;
    float _appliedScale = -1.0f;
};

}  // namespace Tovrelune::UI
