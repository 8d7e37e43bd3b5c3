// Moves a panel to another place of the screen while the screen is landscape: on a wide screen
// the HUD stands in two columns (see HudArrangement), and a panel laid out under the portrait top
// card goes under the card in its left column instead of over the room between the columns.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace Tovrelune::UI {

// On the panel's own object.
class LandscapeDock : public Engine::Component {
public:
    // Editor-set: the canvas whose shape decides (the nearest above when empty), and the placement
    // on a landscape screen: the anchor (also the pivot) and the offset from it, in canvas units.
    Engine::Ref<Engine::Canvas> canvas;
    glm::vec2 landscapeAnchor{0.0f, 1.0f};
    glm::vec2 landscapeOffset{12.0f, -268.0f};

    bool Docked() const noexcept { return _docked; }

    void Awake() override;
    void Update() override;

private:
    void Apply(bool landscape);

    glm::vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _position{0.0f};
    bool _docked = false;
    bool _applied = false;
};

}  // namespace Tovrelune::UI
