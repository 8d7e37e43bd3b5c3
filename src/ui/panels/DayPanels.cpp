// The panels of a day with the creature: the nest bar, the bedtime prompt, the absence recap, the
// evolution question and the evolution's moment.
#include "ui/panels/PanelBuilders.h"

#include "ui/AbsenceRecapView.h"
#include "ui/EvolutionMomentView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/IncubationPanelView.h"
#include "ui/LandscapeDock.h"
#include "ui/NightPromptView.h"
#include "ui/PanelAppear.h"
#include "ui/PanelSprites.h"

#include "engine/ui/FadeGroup.h"

namespace Tovrelune::UI::Panels {

IncubationPanelView& BuildNest(GameObject& root, const PanelReferences& refs) {
    GameObject& view = Fill(root, "IncubationPanelView");
    auto& nest = view.AddComponent<IncubationPanelView>();
    // Under the HUD's top card and above the egg, which sits low in the room.
    GameObject& bar = Box(view, "Bar", {0.5f, 1.0f}, {0.0f, -NestFromTop}, {500.0f, 2.0f * NestRowHeight + 8.0f});
    bar.AddComponent<Engine::FadeGroup>();
    bar.AddComponent<PanelAppear>();
    // Beside the room on a landscape screen, under the HUD's card in its left column.
    bar.AddComponent<LandscapeDock>().landscapeOffset = {12.0f, -NestFromTop};
    nest.panel = bar;
    nest.creature = refs.creature;
    nest.save = refs.save;
    const vec2 rowSize{360.0f, NestRowHeight};
    nest.warmthSlider = MakeSliderRow(Box(bar, "Warmth", {0.0f, 1.0f}, {0.0f, 0.0f}, rowSize),
                                      {0.93f, 0.55f, 0.38f, 1.0f}, nest.warmthLabel);
    nest.humiditySlider = MakeSliderRow(Box(bar, "Humidity", {0.0f, 1.0f}, {0.0f, -(NestRowHeight + 8.0f)}, rowSize),
                                        {0.42f, 0.68f, 0.90f, 1.0f}, nest.humidityLabel);
    MakeButton(Box(bar, "Confirm", {1.0f, 1.0f}, {0.0f, 0.0f}, {132.0f, 2.0f * NestRowHeight + 8.0f}), "", true, 24.0f)
        .Into(nest.confirmButton, nest.confirmLabel);
    // Once the nest is fixed, only its reading is left: a smaller card that hides less of the room.
    GameObject& reading = Box(bar, "Reading", {0.5f, 1.0f}, {0.0f, 0.0f}, {500.0f, 112.0f});
    Paint(reading, Cream, PanelSprites::Card(), false);
    nest.stateLabel = Write(reading, "", 22.0f, Ink, TextAnchor::MiddleCenter);
    reading.SetActive(false);
    return nest;
}

NightPromptView& BuildNightPrompt(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NightPromptView", {CardWidth - 40.0f, 320.0f});
    auto& night = modal.view->AddComponent<NightPromptView>();
    night.root = *modal.panel;
    night.sleep = refs.sleep;
    Headline(*modal.card, "L’heure du coucher");
    const FootButtons buttons =
        MakeFootButtons(*modal.card, 360.0f, "Story", "Raconter une histoire", "Cancel", "Pas maintenant");
    night.storyButton = *buttons.upper.button;
    night.cancelButton = *buttons.lower.button;
    return night;
}

AbsenceRecapView& BuildRecap(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "AbsenceRecapView", {CardWidth, 600.0f});
    auto& recap = ModalView<AbsenceRecapView>(modal);
    recap.bootstrap = refs.bootstrap;
    recap.creature = refs.creature;
    recap.headlineLabel = Headline(*modal.card, "");
    recap.bodyLabel = Paragraph(*modal.card, "Body", Margin + 60.0f, 140.0f);
    recap.detailLabel = Paragraph(*modal.card, "Detail", Margin + 210.0f, 240.0f, 22.0f, SoftInk);
    FootButton(*modal.card, "Dismiss", 280.0f, "", true).Into(recap.dismissButton, recap.dismissLabel);
    return recap;
}

EvolutionPromptView& BuildEvolutionPrompt(GameObject& root) {
    Modal modal = MakeModal(root, "EvolutionPromptView", {CardWidth, 560.0f});
    auto& prompt = ModalView<EvolutionPromptView>(modal);
    prompt.headlineLabel = Headline(*modal.card, "");
    prompt.bodyLabel = Paragraph(*modal.card, "Body", Margin + 60.0f, 220.0f);
    const FootButtons buttons = MakeFootButtons(*modal.card, CardWidth - 2.0f * Margin, "Accept", "", "Decline", "");
    buttons.upper.Into(prompt.acceptButton, prompt.acceptLabel);
    buttons.lower.Into(prompt.declineButton, prompt.declineLabel);
    return prompt;
}

// No dim and no taps taken: the room stays in full view for the burst, and the name's card covers
// the gauges for its few seconds, clear of the creature and of what it says.
EvolutionMomentView& BuildMoment(GameObject& root, const PanelReferences& refs) {
    GameObject& view = Fill(root, "EvolutionMomentView");
    GameObject& panel = Fill(view, "Panel");
    auto& moment = view.AddComponent<EvolutionMomentView>();
    moment.panel = panel;
    moment.ceremony = refs.ceremony;
    moment.anchor = refs.creatureRoot;
    GameObject& burst = Box(panel, "Burst", {0.0f, 0.0f}, {0.0f, 0.0f}, {moment.burstSize, moment.burstSize});
    Paint(burst, {1.0f, 0.9f, 0.55f, 1.0f}, PanelSprites::Burst(), false);
    moment.burst = *burst.GetComponent<Engine::Image>();
    GameObject& card = Box(panel, "Card", {0.5f, 0.86f}, {0.0f, 0.0f}, {CardWidth - 60.0f, 120.0f});
    Paint(card, Cream, PanelSprites::Card(), false);
    moment.card = card.AddComponent<Engine::FadeGroup>();
    moment.headlineLabel = Write(Band(card, "Headline", 10.0f, 32.0f), "", 24.0f, Accent, TextAnchor::MiddleCenter);
    moment.nameLabel = Write(Band(card, "Name", 44.0f, 62.0f), "", 46.0f, Ink, TextAnchor::MiddleCenter, 24.0f);
    return moment;
}

}  // namespace Tovrelune::UI::Panels
