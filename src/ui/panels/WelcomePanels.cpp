// The panels of the game's first minutes: the title veil, the update offer over it, the egg
// choice, the tutorial and the naming prompt.
#include "ui/panels/PanelBuilders.h"

#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/PanelSprites.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"
#include "ui/UpdatePromptView.h"

#include "engine/ui/InputField.h"

namespace Tovrelune::UI::Panels {

namespace {

// Builds the object trees of five panels and connects their parts to the views that run them. A
// builder makes its objects under the root, adds the view component, copies what the view needs
// from the references and returns the view. Four of them start from a modal card, where ModalView
// also sets the view's panel, while the title makes its own full-canvas veil. Texts written as
// empty strings are filled in later, so their labels are handed to the view or to the input field.
constexpr vec4 MoonGold{0.99f, 0.88f, 0.58f, 1.0f};
constexpr vec4 FireTile{1.0f, 0.87f, 0.80f, 1.0f};
constexpr vec4 IceTile{0.85f, 0.93f, 1.0f, 1.0f};

}  // namespace

CreatureNamingPrompt& BuildNaming(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NamingPrompt", {CardWidth, 340.0f});
    auto& naming = ModalView<CreatureNamingPrompt>(modal);
    naming.creature = refs.creature;
    naming.save = refs.save;
    naming.hatchSummary = refs.hatchSummary;
    Headline(*modal.card, "Choisis son nom");
    // The field spans 94 to 174 units from the card's top, which leaves 166 of the card's 340
    // units below it for the button placed from the foot.
    GameObject& box = Band(*modal.card, "Field", Margin + 70.0f, 80.0f);
    Paint(box, White, PanelSprites::Card());
    auto& field = box.AddComponent<Engine::InputField>();
    field.characterLimit = 16;  // the name has to fit the status line and every text that uses it
    // The typed name and the hint share the same margins, size and floor, so the first letter
    // typed appears where the hint stood. The box leaves them 412 - 40 = 372 units of width.
    GameObject& typed = Fill(box, "Text", {20.0f, 4.0f, 20.0f, 4.0f});
    field.textComponent = Write(typed, "", 30.0f, Ink, TextAnchor::MiddleLeft, 18.0f);
    GameObject& hint = Fill(box, "Placeholder", {20.0f, 4.0f, 20.0f, 4.0f});
    field.placeholder = Write(hint, "Son nom", 30.0f, SoftInk, TextAnchor::MiddleLeft, 18.0f);
    const ButtonParts confirm = FootButton(*modal.card, "Confirm", 280.0f, "C’est son nom", true);
    naming.field = field;
    naming.confirmButton = *confirm.button;
    return naming;
}

TutorialView& BuildTutorial(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "TutorialView", {CardWidth, 500.0f});
    auto& tutorial = ModalView<TutorialView>(modal);
    tutorial.bootstrap = refs.bootstrap;
    tutorial.save = refs.save;
    tutorial.creature = refs.creature;
    tutorial.discovery = refs.discovery;
    // With no HUD buttons to point at, the default cards stay as they are.
    if (!refs.hudButtons.empty()) {
        for (TutorialView::Card& card : tutorial.cards) {
            // The card is found by the title of the third default card, so reordering the defaults
            // changes which one is replaced. The loop variable is a reference, so the assignment
            // writes into the view's own list.
            if (card.title == TutorialView::DefaultCards()[2].title) card = TutorialView::ButtonsCard(refs.hudButtons);
        }
    }
    // Anchored by its top-right corner, so the negative offsets move it inwards. It ends 54 units
    // from the top, exactly where the title band begins.
    tutorial.progressLabel = Write(Box(*modal.card, "Progress", {1.0f, 1.0f}, {-Margin, -Margin}, {90.0f, 30.0f}), "",
                                   20.0f, SoftInk, TextAnchor::MiddleRight);
    tutorial.titleLabel = Write(Band(*modal.card, "Title", Margin + 30.0f, 44.0f), "", HeadlineSize, Ink,
                                TextAnchor::MiddleCenter, 20.0f);
    // The body runs from 120 to 360 units below the top. The buttons reach up to 108 units from
    // the foot, which is 392 from the top, so 32 units stay free between them.
    tutorial.bodyLabel = Paragraph(*modal.card, "Body", Margin + 96.0f, 240.0f);
    ButtonParts skip =
        MakeButton(Box(*modal.card, "Skip", {0.0f, 0.0f}, {Margin, Margin}, {160.0f, ButtonHeight}), "Passer", false);
    // The two buttons take 160 + 230 of the 460 units, plus a margin on each side, which leaves a
    // gap of 22. The caption of this one changes with the view, so its label is handed over too.
    ButtonParts next =
        MakeButton(Box(*modal.card, "Next", {1.0f, 0.0f}, {-Margin, Margin}, {230.0f, ButtonHeight}), "", true);
    tutorial.skipButton = *skip.button;
    next.Into(tutorial.nextButton, tutorial.nextLabel);
    return tutorial;
}

EggChoiceView& BuildEggChoice(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "EggChoiceView", {CardWidth + 20.0f, 500.0f});
    auto& choice = ModalView<EggChoiceView>(modal);
    choice.bootstrap = refs.bootstrap;
    choice.visuals = refs.visuals;
    choice.stored = refs.storedEgg;
    choice.eggCollection = refs.eggCollection;
    choice.headlineLabel = Headline(*modal.card, "");
    // Makes one egg tile and stores its parts through the reference parameters, straight into the
    // view's fields. The whole tile is the button: its painted background takes the pointer, and
    // the icon and the label lie on top of it.
    const auto egg = [&](const char* name, float x, vec4 tile, Engine::Ref<Engine::Button>& button,
                         Engine::Ref<Engine::Image>& icon, Engine::Ref<Engine::Text>& label) {
        GameObject& object = Box(*modal.card, name, {0.5f, 0.0f}, {x, Margin}, {200.0f, 380.0f});
        auto& background = Paint(object, tile, PanelSprites::Card());
        auto& pressable = object.AddComponent<Engine::Button>();
        pressable.targetGraphic = background;
        // The icon covers 20 to 240 units below the tile's top, and the label's box starts at 260,
        // so a taller icon needs a larger top inset there.
        auto& image = Picture(Box(object, "Icon", {0.5f, 1.0f}, {0.0f, -20.0f}, {160.0f, 220.0f}));
        GameObject& caption = Node(object, "Label");
        RectOf(caption).Stretch({12.0f, 16.0f}, {-12.0f, -260.0f});
        button = pressable;
        icon = image;
        label = Write(caption, "", 26.0f, Ink, TextAnchor::MiddleCenter, 16.0f);
    };
    // Tiles 200 wide centred at -110 and 110 leave 20 units between them and 30 to each edge of
    // the 480-wide card.
    egg("Fire", -110.0f, FireTile, choice.fireButton, choice.fireIcon, choice.fireLabel);
    egg("Ice", 110.0f, IceTile, choice.iceButton, choice.iceIcon, choice.iceLabel);
    return choice;
}

TitleScreenView& BuildTitle(GameObject& root, const PanelReferences& refs) {
    GameObject& view = Fill(root, "TitleScreenView");
    auto& title = view.AddComponent<TitleScreenView>();
    // The game's first sight: the room itself at dusk, under a night ribbon with the moon and the
    // game's name at the top and the buttons on a ribbon at the bottom. The veil takes every tap.
    GameObject& veil = Fill(view, "Veil");
    Paint(veil, {Night.r, Night.g, Night.b, 0.22f});
    // The panel is the veil, not the view's own object, so the view can hide everything drawn
    // below while its own object stays active.
    title.panel = veil;

    GameObject& head = Box(veil, "Head", {0.5f, 1.0f}, {0.0f, -20.0f}, {500.0f, 236.0f});
    Paint(head, Night, PanelSprites::Card(), false);
    // A crescent: a pale gold disc with a disc of the night's colour over most of it.
    GameObject& moon = Box(head, "Moon", {0.5f, 1.0f}, {0.0f, -16.0f}, {64.0f, 64.0f});
    Paint(moon, MoonGold, PanelSprites::Disc(), false);
    // The shade's left edge lies at 17 - 27 = -10 against the moon's -32, so the crescent shows on
    // the left. The shade also sticks out past the moon on the right, unseen because the head has
    // the same opaque colour; the two must change together.
    Paint(Box(moon, "Shade", {0.5f, 0.5f}, {17.0f, 9.0f}, {54.0f, 54.0f}), Night, PanelSprites::Disc(), false);
    const struct {
        const char* name;
        vec2 at;
        float size;
    } stars[] = {{"StarLeft", {-150.0f, -40.0f}, 22.0f},
                 {"StarRight", {142.0f, -28.0f}, 16.0f},
                 {"StarFar", {196.0f, -70.0f}, 12.0f},
                 {"StarNear", {-204.0f, -86.0f}, 14.0f}};
    for (const auto& star : stars) {
        // The floor equals the size, so a star never shrinks to fit its box.
        Write(Box(head, star.name, {0.5f, 1.0f}, star.at, {30.0f, 30.0f}), "★", star.size,
              {MoonGold.r, MoonGold.g, MoonGold.b, 0.85f}, TextAnchor::MiddleCenter, star.size);
    }
    // The name over a soft shadow of itself.
    Write(Box(head, "NameShadow", {0.5f, 1.0f}, {3.0f, -87.0f}, {480.0f, 96.0f}), "Tovrelune", 68.0f,
          {0.05f, 0.06f, 0.12f, 0.7f}, TextAnchor::MiddleCenter, 32.0f);
    // Same box size, text size and floor as the shadow, so both shrink alike and the shift of 3
    // units holds. It is made after the shadow to be drawn over it.
    Write(Box(head, "Name", {0.5f, 1.0f}, {0.0f, -84.0f}, {480.0f, 96.0f}), "Tovrelune", 68.0f, Cream,
          TextAnchor::MiddleCenter, 32.0f);
    Write(Box(head, "Tagline", {0.5f, 1.0f}, {0.0f, -182.0f}, {460.0f, 36.0f}),
          "Une petite créature à choyer, jour après jour", 20.0f, {0.90f, 0.88f, 0.95f, 1.0f}, TextAnchor::MiddleCenter,
          13.0f);

    // The ribbon is made before the buttons so that it lies behind them, and it lets the pointer
    // through to the veil.
    Paint(Box(veil, "Foot", {0.5f, 0.0f}, {0.0f, 10.0f}, {524.0f, 120.0f}), {Night.r, Night.g, Night.b, 0.9f},
          PanelSprites::Card(), false);
    ButtonParts play =
        MakeButton(Box(veil, "Play", {0.5f, 0.0f}, {-110.0f, 22.0f}, {280.0f, 96.0f}), "Jouer", true, 34.0f);
    title.playButton = *play.button;
    // The options panel is always built (below, when no other is given): its button sits beside Play.
    GameObject& optionsObject = Box(veil, "Options", {0.5f, 0.0f}, {150.0f, 34.0f}, {200.0f, ButtonHeight});
    ButtonParts options = MakeButton(optionsObject, "Options", false);
    title.optionsButton = *options.button;
    // Starts 10 units above the ribbon, whose top is at 130, and stays hidden until an update
    // check has to be shown.
    GameObject& checking = Box(veil, "Checking", {0.5f, 0.0f}, {0.0f, 140.0f}, {440.0f, 40.0f});
    title.checkingLabel = Write(checking, "Recherche d’une mise à jour…", 22.0f, Cream, TextAnchor::MiddleCenter);
    checking.SetActive(false);
    title.updateChecking = refs.updateChecking;
    return title;
}

// Over the title: the update offer, its download and its failure speak while the title is up.
UpdatePromptView& BuildUpdatePrompt(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "UpdatePromptView", {CardWidth, 600.0f});
    auto& prompt = ModalView<UpdatePromptView>(modal);
    prompt.service = refs.update;
    prompt.headlineLabel = Headline(*modal.card, "");
    prompt.bodyLabel = Paragraph(*modal.card, "Body", Margin + 60.0f, 110.0f);
    prompt.notesLabel = Paragraph(*modal.card, "Notes", Margin + 180.0f, 180.0f, 21.0f, SoftInk, 13.0f);
    // The progress group lies at 224 to 314 units from the top, within the notes' 204 to 384, so
    // the two share one place. It starts hidden.
    GameObject& group = Band(*modal.card, "Progress", Margin + 200.0f, 90.0f);
    // The group already has the side margins, so the track adds none; otherwise it would be 364
    // units wide instead of 412.
    GameObject& track = Band(group, "Track", 0.0f, 28.0f, 0.0f);
    Paint(track, Track, PanelSprites::Card(), false);
    Engine::Image& fill = Paint(Fill(track, "Fill"), Accent, nullptr, false);
    // The fill covers the whole track and is cut by its amount, from 0 to 1, rather than resized:
    // 0.5 shows 206 of the 412 units.
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    prompt.progressFill = fill;
    prompt.progressLabel = Write(Band(group, "Label", 40.0f, 40.0f, 0.0f), "", 22.0f, Ink, TextAnchor::MiddleCenter);
    group.SetActive(false);
    prompt.progressGroup = group;
    const FootButtons buttons = MakeFootButtons(*modal.card, CardWidth - 2.0f * Margin, "Accept", "", "Decline", "");
    buttons.upper.Into(prompt.acceptButton, prompt.acceptLabel);
    buttons.lower.Into(prompt.declineButton, prompt.declineLabel);
    return prompt;
}

}  // namespace Tovrelune::UI::Panels
