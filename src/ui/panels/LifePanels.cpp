// The panels of a life's turns: the lost egg, the farewell to a neglected creature, the
// renaissance with its pedigree, the hatch summary and the stored-egg notice.
#include "ui/panels/PanelBuilders.h"

#include "gameplay/staging/PortraitPainter.h"
#include "ui/EggBlasonView.h"
#include "ui/EggGlowOutline.h"
#include "ui/EggStoredView.h"
#include "ui/HatchSummaryView.h"
#include "ui/LabelFit.h"
#include "ui/LostEggView.h"
#include "ui/NeglectFarewellView.h"
#include "ui/PanelSprites.h"
#include "ui/RenaissanceView.h"

#include <string>

namespace Tovrelune::UI::Panels {

// Assembles five modal cards and returns the view component of the one asked for. A builder gets
// the card from MakeModal and the component from ModalView, copies in the handles it needs from
// refs, then creates labels and buttons and stores them in the view's fields. Headlines, body
// texts and foot buttons start with empty captions, so nothing is readable in them until text is
// set. Pieces hang at fixed distances from the card's top or foot and do not push one another, so
// a changed height has to be checked by hand against the neighbours and the card's size.
LostEggView& BuildLostEgg(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "LostEggView", {CardWidth, 500.0f});
    auto& lost = ModalView<LostEggView>(modal);
    lost.creature = refs.creature;
    lost.bootstrap = refs.bootstrap;
    lost.headlineLabel = Headline(*modal.card, "");
    lost.bodyLabel = Paragraph(*modal.card, "Body", Margin + 60.0f, 280.0f, 22.0f);
    FootButton(*modal.card, "Accept", 300.0f, "", true).Into(lost.acceptButton, lost.acceptLabel);
    return lost;
}

// The end of a life lost to neglect: the rescue offer with the way to let go, then the farewell
// with its new egg, in the same card.
NeglectFarewellView& BuildNeglectFarewell(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NeglectFarewellView", {CardWidth, 560.0f});
    auto& view = ModalView<NeglectFarewellView>(modal);
    view.creature = refs.creature;
    view.bootstrap = refs.bootstrap;
    view.rescue = refs.rescue;
    view.headlineLabel = Headline(*modal.card, "");
    // The text ends at Margin + 310 from the top, and the two stacked buttons reach Margin + 2 *
    // ButtonHeight + 16 up from the foot; the card's 560 has to hold both.
    view.bodyLabel = Paragraph(*modal.card, "Body", Margin + 60.0f, 250.0f, 22.0f);
    const float wide = CardWidth - 2.0f * Margin;
    const FootButtons offer = MakeFootButtons(*modal.card, wide, "Rescue", "", "LetGo", "");
    offer.upper.Into(view.rescueButton, view.rescueLabel);
    offer.lower.Into(view.letGoButton, view.letGoLabel);
    // Takes the same place at the foot as the LetGo button, since MakeFootButtons puts its lower
    // button there through FootButton too. The two must therefore not be shown together.
    const ButtonParts newEgg = FootButton(*modal.card, "NewEgg", 300.0f, "", true);
    newEgg.Into(view.newEggButton, view.newEggLabel);
    // The card opens on the offer, so the button of the second step starts hidden, object and all;
    // disabling the component alone would leave its picture over LetGo.
    newEgg.button->GetGameObject().SetActive(false);
    return view;
}

namespace {

// A white silhouette of a lineage's egg, painted from its model with a flat white material: the
// glow's gradient shows through it unchanged.
std::shared_ptr<Engine::Sprite> EggSilhouette(const Gameplay::CreatureVisualTable* visuals,
                                              Core::Creature::Lineage lineage) {
    const Gameplay::CreatureVisualEntry* entry =
        visuals ? visuals->Resolve(Core::Creature::EvolutionStage::Egg, "", lineage) : nullptr;
    // A missing table, a lineage without an entry and an entry without a prefab all end here as a
    // null sprite, which the caller must be ready for.
    if (entry == nullptr || !entry->prefab) return nullptr;
    Gameplay::PortraitOptions options;
    options.size = 128;
    options.supersample = 2;
    // A new material for this painting, so setting its colour touches no material of the model
    // itself.
    options.materialOverride = std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit, "eggSilhouette");
    options.materialOverride->SetColor(White);
    return Gameplay::PortraitPainter::PaintSprite(*entry->prefab, options);
}

// The pedigree display: the silhouette with its glow behind the egg's portrait, the rank's name
// and the honours beside them.
EggBlasonView& BuildBlason(GameObject& parent, vec2 size, const PanelReferences& refs) {
    GameObject& window = Band(parent, "Blason", Margin + 60.0f, size.y);
    Paint(window, Paper, PanelSprites::Card(), false);
    auto& blason = window.AddComponent<EggBlasonView>();
    // Same anchor, offset and size as the Egg box below, so that the outline lies exactly around
    // the portrait. Change both together.
    GameObject& silhouette = Box(window, "Glow", {0.0f, 0.5f}, {36.0f, 0.0f}, {120.0f, 150.0f});
    auto& shape = Picture(silhouette);
    auto& glow = silhouette.AddComponent<EggGlowOutline>();
    // The glow starts switched off, as do the two pictures, which Picture leaves disabled until
    // they have something to show.
    glow.SetEnabled(false);
    auto& egg = Picture(Box(window, "Egg", {0.0f, 0.5f}, {36.0f, 0.0f}, {120.0f, 150.0f}));
    GameObject& rarity = Node(window, "Rarity");
    // Offsets run from the bottom left to the top right. With a height of 220 the rank's strip
    // spans 164 to 208, and the honours below it 14 to 160. Both start at 190, clear of the
    // portrait that ends at 36 + 120 = 156.
    RectOf(rarity).Stretch({190.0f, size.y - 56.0f}, {-16.0f, -12.0f});
    GameObject& honours = Node(window, "Honours");
    RectOf(honours).Stretch({190.0f, 14.0f}, {-16.0f, -60.0f});
    blason.eggIcon = egg;
    blason.glowIcon = shape;
    blason.glow = glow;
    blason.rarityLabel = Write(rarity, "", 28.0f, Ink, TextAnchor::MiddleLeft, 18.0f);
    blason.honoursLabel = Write(honours, "", 21.0f, SoftInk, TextAnchor::UpperLeft, 13.0f);
    // Nothing is painted during the build; the view calls this when it has a lineage. The lambda
    // holds its own copy of the visuals handle because refs is only a reference to the caller's
    // object and may be gone by then.
    blason.paintSilhouette = [visuals = refs.visuals](Core::Creature::Lineage lineage) {
        return EggSilhouette(visuals.get(), lineage);
    };
    return blason;
}

}  // namespace

RenaissanceView& BuildRenaissance(GameObject& root, const PanelReferences& refs) {
    constexpr float BlasonHeight = 220.0f;
    Modal modal = MakeModal(root, "RenaissanceView", {CardWidth + 20.0f, 770.0f});
    auto& view = ModalView<RenaissanceView>(modal);
    view.creature = refs.creature;
    view.bootstrap = refs.bootstrap;
    view.visuals = refs.visuals;
    view.headlineLabel = Headline(*modal.card, "");
    view.blason = BuildBlason(*modal.card, {CardWidth, BlasonHeight}, refs);
    // First free height under the pedigree: Margin + 60 + 220 + 16 = Margin + 296. The body then
    // ends at Margin + 426 and the legacy text runs from Margin + 432 to Margin + 522.
    const float below = Margin + 60.0f + BlasonHeight + 16.0f;
    view.bodyLabel = Paragraph(*modal.card, "Body", below, 130.0f);
    view.legacyLabel = Paragraph(*modal.card, "Legacy", below + 136.0f, 90.0f, 22.0f, SoftInk);
    // This card is 20 wider than CardWidth, so the buttons' width has to include the same 20 to
    // keep the side margins even.
    const float wide = CardWidth + 20.0f - 2.0f * Margin;
    const FootButtons buttons = MakeFootButtons(*modal.card, wide, "Accept", "", "Store", "");
    buttons.upper.Into(view.acceptButton, view.acceptLabel);
    buttons.lower.Into(view.storeButton, view.storeLabel);
    return view;
}

HatchSummaryView& BuildHatchSummary(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "HatchSummaryView", {CardWidth, 660.0f});
    auto& view = ModalView<HatchSummaryView>(modal);
    view.creature = refs.creature;
    view.bootstrap = refs.bootstrap;
    view.headlineLabel = Headline(*modal.card, "");
    view.bodyLabel = Paragraph(*modal.card, "Body", Margin + 56.0f, 100.0f);
    // Four columns that line up row by row: the same size, spacing and number of lines in each.
    GameObject& table = Band(*modal.card, "Table", Margin + 168.0f, 200.0f);
    Paint(table, Paper, PanelSprites::Card(), false);
    view.tableRoot = table;
    // The columns' edges as fractions of the table's width: column i runs from entry i to entry i
    // + 1, hence five values for four columns. The second one, for instance, takes 0.38 to 0.58, a
    // fifth of the table.
    constexpr float Columns[5] = {0.0f, 0.38f, 0.58f, 0.78f, 1.0f};
    const char* headers[4] = {"Trait", "Départ", "Couvée", "Résultat"};
    const char* names[4] = {"Traits", "Inherited", "Brood", "Result"};
    // Pointers to the view's fields, in the same order as headers and names, so that one loop can
    // fill them. The four arrays must be reordered together.
    Engine::Ref<Engine::Text>* columns[4] = {&view.traitColumn, &view.inheritedColumn, &view.broodColumn,
                                             &view.resultColumn};
    for (int i = 0; i < 4; ++i) {
        const TextAnchor alignment = i == 0 ? TextAnchor::UpperLeft : TextAnchor::UpperCenter;
        GameObject& header = Node(table, (std::string(names[i]) + "Header").c_str());
        Engine::RectTransform& headerRect = RectOf(header);
        headerRect.anchorMin = {Columns[i], 1.0f};
        headerRect.anchorMax = {Columns[i + 1], 1.0f};
        headerRect.pivot = {0.5f, 1.0f};
        headerRect.anchoredPosition = {0.0f, -10.0f};
        // Stretched between its anchors less 16, the header keeps 8 free on either side, like the
        // column's offsets below. It covers 10 to 40 from the top, and the column starts at 46.
        headerRect.sizeDelta = {-16.0f, 30.0f};
        Engine::Text& headerText = Write(header, headers[i], 20.0f, Accent, alignment, 14.0f);
        if (i == 1) view.inheritedHeader = headerText;
        GameObject& column = Node(table, names[i]);
        Engine::RectTransform& rect = RectOf(column);
        rect.anchorMin = {Columns[i], 0.0f};
        rect.anchorMax = {Columns[i + 1], 1.0f};
        rect.SetOffsetMin({8.0f, 8.0f});
        rect.SetOffsetMax({-8.0f, -46.0f});
        // Added directly rather than through Write, which would give each column a LabelFit of its
        // own and let them shrink to different sizes.
        auto& text = column.AddComponent<Engine::Text>();
        text.SetFontSize(22.0f);
        text.SetColor(Ink);
        text.SetAlignment(alignment);
        // A wrapped line would push the rest of its column down by one row, out of step with the
        // others.
        text.SetWrap(false);
        text.SetRichText(false);
        text.SetRaycastTarget(false);
        text.SetLineSpacing(1.15f);
        *columns[i] = text;
    }
    // The columns shrink together, or their lines would no longer line up: the first one fits for all.
    auto& fit = view.traitColumn->GetGameObject().AddComponent<LabelFit>();
    fit.shrink = LabelFit::Shrink::FontSize;
    fit.maxFontSize = 22.0f;
    fit.minFontSize = 14.0f;
    // Has to come after the loop, which fills these three references and traitColumn.
    fit.sameSize = {view.inheritedColumn, view.broodColumn, view.resultColumn};
    view.broodLabel = Paragraph(*modal.card, "Brooding", Margin + 380.0f, 110.0f, 22.0f, SoftInk);
    FootButton(*modal.card, "Dismiss", 280.0f, "", true).Into(view.dismissButton, view.dismissLabel);
    return view;
}

EggStoredView& BuildEggStored(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "EggStoredView", {CardWidth, 500.0f});
    auto& view = ModalView<EggStoredView>(modal);
    view.bootstrap = refs.bootstrap;
    view.headlineLabel = Headline(*modal.card, "");
    view.bodyLabel = Paragraph(*modal.card, "Body", Margin + 64.0f, 170.0f);
    const float wide = CardWidth - 2.0f * Margin;
    const FootButtons buttons = MakeFootButtons(*modal.card, wide, "Basic", "", "FromCollection", "");
    // The upper button gets the primary colours and the lower one the quiet ones; MakeFootButtons
    // fixes this by position.
    buttons.upper.Into(view.basicButton, view.basicLabel);
    buttons.lower.Into(view.collectionButton, view.collectionLabel);
    return view;
}

}  // namespace Tovrelune::UI::Panels
