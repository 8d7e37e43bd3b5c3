// The HUD's arrangement for portrait and landscape screens, and the band it leaves to the room.
#include "ui/HudArrangement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

namespace {

using Engine::RectTransform;

// Every caller passes equal anchors, so `sizeDelta` is the rectangle's real size and `position`
// its pivot's offset from that anchor point.
void Hang(RectTransform& rect, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
          glm::vec2 sizeDelta) {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = sizeDelta;
}

// Division rounded up, with at least one row: 8 buttons at 6 a row give (8 + 5) / 6 = 2, and no
// buttons still give 1.
int RowsFor(int count, int perRow) { return std::max((count + perRow - 1) / std::max(perRow, 1), 1); }

// Screen-pixel bounds of a rectangle (it may be scaled, never turned).
void Bounds(const RectTransform& rect, glm::vec2& low, glm::vec2& high) {
    const Engine::RectCorners corners = rect.WorldCorners();
    // Taking the minimum and maximum keeps `low` at the bottom left even if a negative scale swaps
    // the corners.
    low = glm::min(corners.bottomLeft, corners.topRight);
    high = glm::max(corners.bottomLeft, corners.topRight);
}

}  // namespace

float HudArrangement::BarHeight(int rows) {
    // There is one gap fewer than there are rows: one row makes 10 + 104 + 8 = 122 units, two make
    // 10 + 208 + 6 + 8 = 232.
    rows = std::max(rows, 1);
    return BarTopPadding + static_cast<float>(rows) * CellHeight + static_cast<float>(rows - 1) * RowGap +
           BarBottomPadding;
}

int HudArrangement::ButtonsPerRow(int count, float width) {
    count = std::max(count, 1);
    // The clamp keeps at least one button on a bar narrower than a cell, and no more than there
    // are: 508 units take 6 cells of 84.
    const int fit = std::clamp(static_cast<int>(std::floor(width / MinCellWidth)), 1, count);
    // As few rows as fit, their buttons shared out evenly (8 on a row of 6 go 4 and 4).
    const int rows = RowsFor(count, fit);
    // Rounded up, so 7 buttons over two rows go 4 and 3.
    return (count + rows - 1) / rows;
}

void HudArrangement::OnEnable() { Arrange(); }

void HudArrangement::Update() {
    const RectTransform* area = safeArea.Get();
    const Engine::Canvas* scaler = canvas.Get();
    if (area == nullptr || scaler == nullptr) return;
    const glm::vec2 size(scaler->CanvasSize().x, area->Size().y);
    // `_arrangedFor` starts at -1, which no real size matches, so if the references were missing
    // at OnEnable the layout is made on the first update that finds them.
    if (std::abs(size.x - _arrangedFor.x) < 0.01f && std::abs(size.y - _arrangedFor.y) < 0.01f) return;
    Arrange();
}

void HudArrangement::Arrange() {
    const RectTransform* area = safeArea.Get();
    const Engine::Canvas* scaler = canvas.Get();
    if (area == nullptr || scaler == nullptr) return;
    const glm::vec2 canvasSize = scaler->CanvasSize();
    const glm::vec2 size(canvasSize.x, area->Size().y);
    // Must be the same pair that Update compares, canvas width and safe-area height, or Update
    // would lay everything out again each frame.
    _arrangedFor = size;
    // The shape is judged on the whole canvas, not the safe area: 1200 by 1000 is landscape (1200
    // against 1150), 1100 by 1000 is portrait.
    _landscape = canvasSize.x >= LandscapeAspect * canvasSize.y;
    if (_landscape) {
        ArrangeLandscape(size);
    } else {
        ArrangePortrait(size);
    }
}

void HudArrangement::ArrangePortrait(glm::vec2 area) {
    // The cap applies before the margins: an area 1080 wide gives 760 - 24 = 736, one 600 wide
    // gives 576.
    const float width = std::min(area.x, MaxPortraitWidth) - 2.0f * Margin;
    const int count = static_cast<int>(buttonCells.size());
    if (RectTransform* card = topCard.Get()) {
        Hang(*card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -Margin}, {width, card->sizeDelta.y});
    }
    const int perRow = ButtonsPerRow(count, width - 4.0f);
    const float barHeight = BarHeight(RowsFor(count, perRow));
    if (RectTransform* bar = careBar.Get()) {
        Hang(*bar, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, Margin}, {width, barHeight});
    }
    if (RectTransform* offer = rescue.Get()) {
        // Stacked on the bar's top edge: with one row of buttons the offer starts 12 + 122 + 14 =
        // 148 units above the bottom.
        Hang(*offer, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, Margin + barHeight + RescueGap},
             {std::min(RescueSize.x, width), RescueSize.y});
    }
    PlaceCells(perRow);
}

void HudArrangement::ArrangeLandscape(glm::vec2 area) {
    const int count = static_cast<int>(buttonCells.size());
    RectTransform* card = topCard.Get();
    const float cardHeight = card != nullptr ? card->sizeDelta.y : 0.0f;
    // The share of the width takes over on narrow areas: 800 units give a column of 416 instead of
    // 500.
    const float column = std::min(SideColumnWidth, area.x * 0.52f);
    if (card != nullptr) {
        Hang(*card, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {Margin, -Margin}, {column, cardHeight});
    }
    // Two buttons a row, more when the column would not fit the height.
    int perRow = std::min(2, std::max(count, 1));
    while (perRow < count && BarHeight(RowsFor(count, perRow)) > area.y - 2.0f * Margin) ++perRow;
    // With 8 buttons and a height of 400, two a row need 452 units against 376 available; three a
    // row need 342 and are kept. The search ends at a single row even if that is still too tall.
    const float barHeight = BarHeight(RowsFor(count, perRow));
    if (RectTransform* bar = careBar.Get()) {
        Hang(*bar, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-Margin, Margin},
             {static_cast<float>(perRow) * SideCellWidth + 8.0f, barHeight});
    }
    if (RectTransform* offer = rescue.Get()) {
        // The pivot is at the middle of the top edge, so the offer is centred under the card even
        // when narrower than the column. Without a card its height counts as 0.
        Hang(*offer, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f},
             {Margin + column * 0.5f, -(Margin + cardHeight + RescueGap)},
             {std::min(RescueSize.x, column), RescueSize.y});
    }
    PlaceCells(perRow);
}

void HudArrangement::PlaceCells(int perRow) {
    const int count = static_cast<int>(buttonCells.size());
    perRow = std::clamp(perRow, 1, std::max(count, 1));
    for (int index = 0; index < count; ++index) {
        RectTransform* cell = buttonCells[static_cast<std::size_t>(index)].Get();
        // An empty slot is skipped but still counted, so the buttons after it keep their places.
        if (cell == nullptr) continue;
        const int row = index / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        const float first = static_cast<float>(perRow - inRow) * 0.5f;  // a short last row is centred
        // With 7 buttons at 4 a row, index 5 is second in a row of 3: the shift is 0.5, the column
        // 1.5, and the cell spans 0.375 to 0.625 of the bar's width.
        const float columnIndex = first + static_cast<float>(index % perRow);
        const float top = -BarTopPadding - static_cast<float>(row) * (CellHeight + RowGap);
        const float across = static_cast<float>(perRow);
        cell->anchorMin = {columnIndex / across, 1.0f};
        cell->anchorMax = {(columnIndex + 1.0f) / across, 1.0f};
        cell->pivot = glm::vec2(0.5f);
        cell->anchoredPosition = glm::vec2(0.0f);
        cell->sizeDelta = glm::vec2(0.0f);
        // The anchors stretch the cell across its share of the width and hold it to the bar's top;
        // these offsets then leave 2 units free on each side and fix the height at CellHeight.
        cell->SetOffsetMin({2.0f, top - CellHeight});
        cell->SetOffsetMax({-2.0f, top});
    }
}

// Starts from the whole screen and lets each piece only shrink the band, so overlapping pieces
// cannot widen it again. It measures the rectangles where they stand and uses the shape chosen by
// the last Arrange.
glm::vec4 HudArrangement::RoomBand() const {
    const glm::vec2 screen = Engine::Screen::Size();
    glm::vec2 bandLow(0.0f);
    glm::vec2 bandHigh = screen;
    if (const RectTransform* area = safeArea.Get()) {
        glm::vec2 low, high;
        Bounds(*area, low, high);
        // The safe area raises only the lower edge; its top and sides do not cut the band.
        bandLow.y = std::max(bandLow.y, low.y);
    }
    const RectTransform* card = topCard.Get();
    const RectTransform* bar = careBar.Get();
    const RectTransform* offer = rescue.Get();
    // Only the offer is tested for being shown; the card and the bar count whenever they are set.
    const bool offerShown = offer != nullptr && offer->GetGameObject().ActiveInHierarchy();
    glm::vec2 low, high;
    if (_landscape) {
        // The room takes the whole width the buttons' column leaves, below the card: its floor,
        // its bed and the creature then show whole, the card over the back wall only. While the
        // rescue offer stands under the card, too little height is left there: the room then
        // takes the full height between the left column and the buttons.
        if (offerShown) {
            if (card != nullptr) {
                Bounds(*card, low, high);
                bandLow.x = std::max(bandLow.x, high.x);
            }
            // The left edge goes past whichever reaches further right, the card or the offer.
            Bounds(*offer, low, high);
            bandLow.x = std::max(bandLow.x, high.x);
        } else if (card != nullptr) {
            Bounds(*card, low, high);
            bandHigh.y = std::min(bandHigh.y, low.y);
        }
        if (bar != nullptr) {
            Bounds(*bar, low, high);
            bandHigh.x = std::min(bandHigh.x, low.x);
        }
    } else {
        if (card != nullptr) {
            Bounds(*card, low, high);
            bandHigh.y = std::min(bandHigh.y, low.y);
        }
        if (bar != nullptr) {
            Bounds(*bar, low, high);
            bandLow.y = std::max(bandLow.y, high.y);
        }
        if (offerShown) {
            Bounds(*offer, low, high);
            bandLow.y = std::max(bandLow.y, high.y);
        }
    }
    // Pieces that meet or overlap give a width or height of 0, never a negative one.
    return {bandLow.x, bandLow.y, std::max(bandHigh.x - bandLow.x, 0.0f), std::max(bandHigh.y - bandLow.y, 0.0f)};
}

}  // namespace Tovrelune::UI
