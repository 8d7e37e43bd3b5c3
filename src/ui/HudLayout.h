// Builds the HUD on a canvas the way an editor scene would hold it: a top card with the six gauges
// (name, bar and number), the status and the coins; a bottom bar of large round buttons with a
// label under each; the rescue offer; the speech bubble; the flying coins; the coin and information
// panels as rounded cards over a dimmed room; and the development banner's placeholder strip, the
// whole HUD kept clear of it. Drawn for a 540 × 960 portrait canvas that grows along one side to
// the screen's shape; HudArrangement places the card and the bar for portrait and landscape
// screens. Touch targets are at least MinTouchTarget canvas units (48 dp on a phone 360 dp wide).
#pragma once

#include "gameplay/assets/GameContent.h"
#include "ui/HudButtonSlot.h"
#include "ui/HudParts.h"
#include "ui/HudWiring.h"

#include "engine/ui/Canvas.h"

#include <vector>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

class HudLayout {
public:
    HudLayout() = delete;

    // The canvas size the layout is drawn for; wider or taller screens give the room more space,
    // and a landscape screen holds it turned (960 × 540).
    static constexpr glm::vec2 ReferenceResolution{540.0f, 960.0f};
    // The smallest side of anything the player taps, in canvas units.
    static constexpr float MinTouchTarget = 72.0f;

    // Scales the canvas with the screen from the reference resolution, matching its width.
    static void ConfigureCanvas(Engine::Canvas& canvas);

    // The bottom bar of the shipped game, in two rows: "Nourrir" (a shortcut named "FeedButton",
    // for the feed panel to open on), the content's care actions laver and jouer, the sleep button,
    // the actions apprendre, ranger and gronder, then "Boutique" (a shortcut named "ShopButton").
    // Actions missing from the content are left out.
    static std::vector<HudButtonSlot> StandardButtons(const Gameplay::GameContent& content);

    // Creates the HUD under `canvas` and wires it to `wiring`. Call it while assembling the scene
    // (before its first frame) or during play: the new objects wake with everything set.
    static HudParts Build(Engine::Canvas& canvas, const HudWiring& wiring);
};

}  // namespace Tovrelune::UI
