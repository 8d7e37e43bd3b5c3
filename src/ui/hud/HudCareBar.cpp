// The HUD's bar of round buttons (care actions, sleep, shortcuts) and the rescue offer above it.
#include "ui/hud/HudBuilders.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/SleepService.h"
#include "ui/CareButtonView.h"
#include "ui/HudArt.h"
#include "ui/HudController.h"
#include "ui/RescueButtonView.h"
#include "ui/SleepButtonView.h"

namespace Tovrelune::UI::Hud {

namespace {

// One round button of the bar: a transparent cell that takes the touch, the coloured face with its
// symbol, and the label under it.
struct RoundButton {
    // BuildRoundButton fills all four pointers before it returns, so BuildCareBar dereferences
    // them without a test.
    GameObject* cell = nullptr;
    Engine::Button* button = nullptr;
    Image* face = nullptr;
    Text* label = nullptr;
};

// Builds the parts all kinds of slot share and adds no behaviour. The cell gets no rectangle here:
// its face and label are tied to its top and bottom edges, so they follow whatever size it is
// given later.
RoundButton BuildRoundButton(HudArt& art, GameObject& bar, const HudButtonSlot& slot) {
    RoundButton parts;
    GameObject& cell = Node(bar, slot.name);
    parts.cell = &cell;  // placed by the arrangement
    // There is no sprite and the colour is invisible, yet the picture gives the whole cell a
    // surface to touch, so a tap beside the disc still counts.
    Picture(cell, nullptr, Invisible, true);

    GameObject& face = Node(cell, "Face");
    Place(face, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {FaceSize, FaceSize});
    // The slot's colour goes into the disc's sprite, which is why the tint stays white.
    parts.face = &Picture(face, art.Disc(slot.color), glm::vec4(1.0f), true);
    GameObject& icon = Node(face, "Icon");
    Cover(icon);
    Label(icon, slot.icon, 40.0f, LightText, TextAnchor::MiddleCenter);

    GameObject& label = Node(cell, "Label");
    Span(label, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, ButtonLabelHeight});
    parts.label = &Label(label, slot.label, 16.0f, DarkText, TextAnchor::MiddleCenter);

    Engine::Button& button = cell.AddComponent<Engine::Button>();
    // The button sits on the cell but its target graphic is the face, since the cell's own picture
    // can't be seen.
    button.targetGraphic = *parts.face;
    parts.button = &button;
    return parts;
}

}  // namespace

// Builds one cell for each entry of wiring.buttons, in that order, and gives each the view its
// kind needs. The bar and its cells are not placed here: their rectangles go to the arrangement.
void BuildCareBar(HudArt& art, GameObject& safeArea, const HudWiring& wiring, HudController& hud, HudParts& parts,
                  HudArrangement& arrangement) {
    const int count = static_cast<int>(wiring.buttons.size());
    GameObject& bar = Node(safeArea, "CareBar");
    Card(art, bar, CreamCard, CardCorner, true);
    hud.careActionsRoot = bar;
    parts.careBar = &RectOf(bar);
    arrangement.careBar = RectOf(bar);

    for (int i = 0; i < count; ++i) {
        const HudButtonSlot& slot = wiring.buttons[static_cast<std::size_t>(i)];
        const RoundButton round = BuildRoundButton(art, bar, slot);
        // Recorded before the switch, so every kind of slot adds a cell and the order of the cells
        // follows that of wiring.buttons.
        arrangement.buttonCells.emplace_back(RectOf(*round.cell));
        switch (slot.kind) {
            case HudButtonSlot::Kind::Care: {
                CareButtonView& view = round.cell->AddComponent<CareButtonView>();
                view.action = slot.action;
                view.button = round.button;
                view.label = round.label;
                view.background = round.face;
                view.creature = wiring.creature;
                // The action's own name replaces the slot's label; without an action the slot's
                // label stays.
                if (slot.action) round.label->SetText(slot.action->displayName);
                parts.careButtons.push_back(&view);
                break;
            }
            case HudButtonSlot::Kind::Sleep: {
                SleepButtonView& view = round.cell->AddComponent<SleepButtonView>();
                view.sleep = wiring.sleep;
                view.button = round.button;
                view.label = round.label;
                view.background = round.face;
                // Only a fallback: a label given by the slot is kept.
                if (round.label->GetText().empty()) round.label->SetText("Dormir");
                parts.sleepButton = &view;
                break;
            }
            // A shortcut gets no view of its own; its bare button is handed back in parts.
            case HudButtonSlot::Kind::Shortcut: parts.shortcuts.push_back(round.button); break;
        }
    }
}

void BuildRescue(HudArt& art, GameObject& hudRoot, GameObject& safeArea, const HudWiring& wiring, HudParts& parts) {
    GameObject& offer = Node(safeArea, "Rescue");
    parts.rescueOffer = &Place(offer, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, HudArrangement::RescueSize);
    Engine::Button& button = CaptionButton(art, offer, "", RescueCoral, LightText, 21.0f);
    // The view goes on hudRoot, not on the offer it shows, because the offer is switched off below
    // and a component on it would be switched off too.
    RescueButtonView& view = hudRoot.AddComponent<RescueButtonView>();
    view.service = wiring.rescue;
    view.button = button;
    // The lookup is dereferenced at once, so CaptionButton must go on naming its caption "Label".
    view.label = offer.FindChild("Label")->GetComponent<Text>();
    view.root = offer;
    offer.SetActive(false);
    parts.rescueButton = &view;
}

}  // namespace Tovrelune::UI::Hud
