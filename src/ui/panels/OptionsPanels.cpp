// The options panel and the game's menu with its round button.
#include "ui/panels/PanelBuilders.h"

#include "ui/GameMenuView.h"
#include "ui/OptionsPanelView.h"
#include "ui/PanelLayout.h"
#include "ui/PanelSprites.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Tovrelune::UI::Panels {

// Lays out the options card from top to bottom, and the menu with the button that opens it.
// BuildOptions works out the card's height first, then moves a running top down the card, adding a
// row's height and gap after placing it, and fills the view's fields on the way. BuildMenu keeps
// its view on an outer object that holds both the round button and the modal. Neither connects any
// click handlers: the views receive references to the buttons and sliders.
OptionsPanelView& BuildOptions(GameObject& root, const PanelReferences& refs) {
    // Without settings the hours come from a default GameSettings. The list is kept by value, as
    // that object lasts only for this statement.
    const std::vector<std::int32_t> choices =
        refs.settings ? refs.settings->WakeHourChoices() : Gameplay::GameSettings{}.wakeHourChoices;
    // At most six hours fit the row; an empty list (a settings asset without choices) makes none.
    const int hours = std::min(static_cast<int>(choices.size()), 6);
    constexpr float Row = 72.0f;
    constexpr float Gap = 12.0f;
    const float width = CardWidth + 20.0f;
    const float inner = width - 2.0f * Margin;
    // Must add up the same rows as the running top below. The Reset row ends at Margin + 598, and
    // the total leaves 20 between it and the Close button, so a row added below needs its height
    // and gap added here.
    const float height = Margin + 44.0f + Gap + 30.0f + Row + Gap + 2.0f * (84.0f + 8.0f) + Gap + 3.0f * (Row + Gap) +
                         ButtonHeight + Margin;
    Modal modal = MakeModal(root, "OptionsPanelView", {width, height});
    auto& view = ModalView<OptionsPanelView>(modal);
    Headline(*modal.card, "Options");
    float top = Margin + 44.0f + Gap;
    GameObject& wakeCaption = Band(*modal.card, "WakeCaption", top, 30.0f);
    Write(wakeCaption, "Heure du réveil", 22.0f, SoftInk, TextAnchor::MiddleLeft);
    // Only the caption is hidden when there are no hours; top still moves on, so the empty space
    // stays and the height above remains right.
    wakeCaption.SetActive(hours > 0);
    top += 30.0f;
    GameObject& wakeRow = Band(*modal.card, "Wake", top, Row);
    // Shares the row among the hours after taking out the gaps between them. With an inner width
    // of 436 and four hours, (436 - 36) / 4 = 100, so the buttons start at 0, 112, 224 and 336 and
    // the last ends at 436. The floor of 1 avoids dividing by zero.
    const float wakeWidth =
        (inner - static_cast<float>(std::max(hours, 1) - 1) * Gap) / static_cast<float>(std::max(hours, 1));
    for (int i = 0; i < hours; ++i) {
        const std::string caption = std::to_string(choices[static_cast<std::size_t>(i)]) + " h";
        GameObject& object = Box(wakeRow, ("Wake" + std::to_string(i)).c_str(), {0.0f, 0.5f},
                                 {static_cast<float>(i) * (wakeWidth + Gap), 0.0f}, {wakeWidth, Row});
        ButtonParts button = MakeButton(object, caption, false);
        button.background->SetColor(White);
        // Buttons and backgrounds grow in step, so index i in both lists stands for choices[i].
        view.wakeButtons.emplace_back(*button.button);
        view.wakeBackgrounds.emplace_back(*button.background);
    }
    top += Row + Gap;
    GameObject& music = Band(*modal.card, "Music", top, 84.0f);
    view.musicSlider = MakeSliderRow(music, {0.63f, 0.52f, 0.85f, 1.0f}, view.musicLabel);
    top += 84.0f + 8.0f;
    GameObject& effects = Band(*modal.card, "Effects", top, 84.0f);
    view.effectsSlider = MakeSliderRow(effects, {0.45f, 0.72f, 0.54f, 1.0f}, view.effectsLabel);
    for (Engine::Slider* slider : {view.musicSlider.Get(), view.effectsSlider.Get()}) {
        slider->SetWholeNumbers(true);
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(100.0f);
        // Sets the starting position without reporting a change, so building the panel does not
        // look like a player moving the slider.
        slider->SetValueWithoutNotify(100.0f);
    }
    top += 84.0f + Gap;
    ButtonParts text = MakeButton(Band(*modal.card, "LargerText", top, Row), "", false);
    text.background->SetColor(White);
    text.Into(view.textButton, view.textLabel);
    view.textBackground = *text.background;
    top += Row + Gap;
    GameObject& others = Band(*modal.card, "Others", top, Row);
    // Two halves and one Gap fill the inner width; one button is anchored to the left edge and the
    // other to the right, which leaves the gap in the middle.
    const float half = (inner - Gap) * 0.5f;
    ButtonParts tutorial = MakeButton(Box(others, "Tutorial", {0.0f, 0.5f}, {0.0f, 0.0f}, {half, Row}),
                                      "Revoir le tutoriel", false, 22.0f);
    ButtonParts credits =
        MakeButton(Box(others, "Credits", {1.0f, 0.5f}, {0.0f, 0.0f}, {half, Row}), "Crédits", false, 22.0f);
    view.tutorialButton = *tutorial.button;
    view.creditsButton = *credits.button;
    top += Row + Gap;
    ButtonParts reset = MakeButton(Band(*modal.card, "Reset", top, Row), OptionsPanelView::ResetCaption, true, 22.0f);
    reset.Into(view.resetButton, view.resetLabel);
    view.resetBackground = *reset.background;
    view.closeButton = CloseButton(*modal.card);
    view.settings = refs.settings;
    view.bootstrap = refs.bootstrap;
    view.save = refs.save;
    view.sleep = refs.sleep;
    view.credits = refs.credits;
    return view;
}

// The HUD's way to the album, the eggs and the options: a round button on the right of the room,
// below the nest bar, and the small menu card it opens.
GameMenuView& BuildMenu(GameObject& root, const PanelReferences&) {
    GameObject& object = Fill(root, "GameMenuView");
    auto& view = object.AddComponent<GameMenuView>();
    const float size = PanelLayout::MinimumTouchSize;
    GameObject& open =
        Box(object, "Open", {1.0f, 1.0f}, {-Margin, -(NestFromTop + 2.0f * NestRowHeight + 20.0f)}, {size, size});
    auto& disc = Paint(open, {0.17f, 0.20f, 0.33f, 0.92f}, PanelSprites::Disc());
    auto& openButton = open.AddComponent<Engine::Button>();
    openButton.targetGraphic = disc;
    Write(Fill(open, "Icon", {8.0f, 8.0f, 8.0f, 8.0f}), "☰", 34.0f, Cream, TextAnchor::MiddleCenter, 20.0f);
    view.openButton = openButton;

    // The modal is a child of the view's object, beside the round button, so hiding the panel
    // leaves the button in place. The third entry ends 12 above the Close button with this height.
    Modal modal =
        MakeModal(object, "Menu",
                  {CardWidth - 60.0f, Margin + 44.0f + 16.0f + 3.0f * (ButtonHeight + 12.0f) + ButtonHeight + Margin});
    view.panel = *modal.panel;
    Headline(*modal.card, "Menu");
    const char* names[3] = {"Album", "Eggs", "Options"};
    const char* captions[3] = {"Album des formes", "Mes œufs", "Options"};
    for (int i = 0; i < 3; ++i) {
        const float fromTop = Margin + 60.0f + static_cast<float>(i) * (ButtonHeight + 12.0f);
        ButtonParts entry =
            MakeButton(Band(*modal.card, names[i], fromTop, ButtonHeight, Margin + 20.0f), captions[i], i == 0, 24.0f);
        // The order of names decides the index by which the view knows an entry.
        view.entries.emplace_back(*entry.button);
    }
    view.closeButton = CloseButton(*modal.card, 220.0f);
    return view;
}

}  // namespace Tovrelune::UI::Panels
