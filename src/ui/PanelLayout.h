// Lays out every panel and prompt of the game's life cycle on a canvas and wires their views to
// the game's services: the nest bar, the bag and the shop, the bedtime prompt, the absence recap,
// the evolution question, the lost-egg notice, the menu, the renaissance, the hatch summary, the
// album, the discovery card, the tutorial, the naming prompt, the egg choice, the egg collection
// and its stored-egg notice, the title veil and the options, in that order from bottom to top.
//
// Sizes are canvas units for a portrait canvas 540 units wide (any height of at least 960): on a
// phone 360 dp wide a unit is two thirds of a dp, so every button, at least MinimumTouchSize units
// in both directions, stays above 48 dp. Modal panels are rounded cards over a dimmed room that
// fade and grow in over 0.2 s.
#pragma once

#include "ui/PanelReferences.h"
#include "ui/PanelViews.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tovrelune::UI {

class PanelLayout {
public:
    PanelLayout() = delete;

    static constexpr float MinimumTouchSize = 72.0f;  // canvas units
    // At most this many slots in the shop's grid (two columns) and in the bag's.
    static constexpr int MaximumShopSlots = 12;
    static constexpr int MaximumBagSlots = 8;
    // At most this many forms in the album (two columns); the counter still counts every form.
    static constexpr int MaximumAlbumSlots = 12;

    // Builds every view under a new "PanelViews" object, the last child of the canvas (so that it draws
    // over what the canvas already holds: build the HUD first on a shared canvas, or give the
    // panels' canvas a higher sortingOrder). The shop gets one slot per catalogue item, the bag, which
    // lists one kind of item at a time, one per item of the catalogue's largest kind (each at least 1,
    // at most the maximum above). Call it while
    // assembling the scene or during play: the views wake up only once everything is wired.
    static PanelViews Build(Engine::Canvas& canvas, const PanelReferences& references);
    // The same under `layer`, a rectangle stretched over the screen on a canvas (the HUD's panel
    // layer, so that the panels cover the HUD and stay below its coin and information panels).
    static PanelViews Build(Engine::RectTransform& layer, const PanelReferences& references);
};

}  // namespace Tovrelune::UI
