// Places the HUD's top card, button bar and rescue offer for the shape of the screen, and says
// which part of the screen they leave to the room. On a portrait screen (phones from 16:9 to 20:9,
// 3:4 tablets) the card hangs at the top, the bar sits at the bottom with as many buttons a row as
// its width takes, and the rescue offer rises above the bar when it shows. On a landscape screen
// the card and the rescue offer stand in a column on the left and the buttons in a column on the
// right, the room between them. Everything stays inside the safe area (clear of the banner).
// Rearranged only when the canvas or the safe area changes size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <vector>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

class HudArrangement : public Engine::Component {
public:
    // A screen is laid out side by side when its width is at least this many times its height.
    static constexpr float LandscapeAspect = 1.15f;
    // Canvas units.
    static constexpr float Margin = 12.0f;
    static constexpr float SideColumnWidth = 500.0f;   // the top card's width on a landscape screen
    static constexpr float MaxPortraitWidth = 760.0f;  // cards wider than this would only spread out
    static constexpr float MinCellWidth = 84.0f;       // a round button and its label
    static constexpr float SideCellWidth = 88.0f;      // a button of the landscape column
    static constexpr float FaceSize = 76.0f;
    static constexpr float CellHeight = FaceSize + 4.0f + 24.0f;
    static constexpr float RowGap = 6.0f;
    static constexpr float BarTopPadding = 10.0f;
    static constexpr float BarBottomPadding = 8.0f;
    static constexpr float RescueGap = 14.0f;
    static constexpr glm::vec2 RescueSize{360.0f, 84.0f};

    // Editor-set. The canvas whose size decides; the card, the bar and its buttons (in slot order),
    // the rescue offer's object, all children of `safeArea`.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> safeArea;
    Engine::Ref<Engine::RectTransform> topCard;
    Engine::Ref<Engine::RectTransform> careBar;
    Engine::Ref<Engine::RectTransform> rescue;
    std::vector<Engine::Ref<Engine::RectTransform>> buttonCells;

    // The bar's height in canvas units for `rows` rows of buttons.
    static float BarHeight(int rows);
    // How many buttons go on a row of a bar `width` canvas units wide (rows as even as they can be).
    static int ButtonsPerRow(int count, float width);

    bool Landscape() const noexcept { return _landscape; }
    // The part of the screen the HUD leaves to the room, in screen pixels from the bottom-left
    // corner (x, y, width, height): between the card and the bar (and the rescue offer while it
    // shows) on a portrait screen; on a landscape one, left of the buttons' column and below the
    // card, the whole width the column leaves (between the two columns while the rescue offer
    // shows under the card). The bar counts even
    // while it hides (an egg), so the room keeps its framing when the egg hatches.
    glm::vec4 RoomBand() const;

    // Lays everything out for the canvas's present size, now.
    void Arrange();
    void OnEnable() override;
    void Update() override;

private:
    void ArrangePortrait(glm::vec2 area);
    void ArrangeLandscape(glm::vec2 area);
    void PlaceCells(int perRow);

    glm::vec2 _arrangedFor{-1.0f};
    bool _landscape = false;
};

}  // namespace Tovrelune::UI
