// Keeps the menu's round button beside the top card, wherever the arrangement puts the card: just
// under the card's right end on a portrait screen (over the room's back wall, clear of the bed and
// of the creature's band), just right of the card's top on a landscape one (between the card and
// the buttons' column, far from the banner). The button stays whole on screen.
#pragma once

#include "ui/HudArrangement.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace Tovrelune::UI {

// On the button's object.
class MenuButtonPin : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<HudArrangement> arrangement;  // portrait or landscape
    Engine::Ref<Engine::RectTransform> card;  // the top card it keeps beside
    float gap = 10.0f;                        // canvas units between the card and the button
    // On a portrait screen, what else hangs under the card while it shows (the nest's bar): the
    // button goes under the lowest of them too, at the left end (the bed stands at the right).
    std::vector<Engine::Ref<Engine::RectTransform>> alsoUnder;

    // Where the button's centre goes for a card whose corners are `low` and `high` (screen pixels),
    // for a button `size` pixels across, on a screen `screen` pixels large.
    static glm::vec2 Place(glm::vec2 low, glm::vec2 high, glm::vec2 size, float gapPixels, bool landscape,
                           glm::vec2 screen);

    // After the arrangement's Update, so the card is where this frame shows it.
    void LateUpdate() override;

private:
    glm::vec2 _placed{-1.0f};
};

}  // namespace Tovrelune::UI
