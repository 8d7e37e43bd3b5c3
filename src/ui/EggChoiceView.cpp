// The lineage choice of a new game.
#include "ui/EggChoiceView.h"

#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"

namespace Tovrelune::UI {

using Core::Creature::Lineage;

// Offers the two lineages at the start of a new game and passes the answer on. Update() polls
// every frame until nothing stands before the choice, then OpenIfNeeded() fills both eggs and
// shows the panel. A button leads to Choose(), which informs the bootstrap, hides the panel and
// resumes the title screen's start-up. Whether the choice is open is read from the panel itself,
// with no separate flag.
bool EggChoiceView::IsOpen() const { return Widgets::IsShown(panel); }

void EggChoiceView::OnEnable() {
    if (fireButton) _onFire = fireButton->Clicked.Subscribe([this] { ChooseFire(); });
    if (iceButton) _onIce = iceButton->Clicked.Subscribe([this] { ChooseIce(); });
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::EggChoice, [this] { return IsOpen(); });
}

void EggChoiceView::OnDisable() {
    _onFire.Reset();
    _onIce.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::EggChoice);
}

void EggChoiceView::Update() {
    if (IsOpen() || !bootstrap || !bootstrap->IsNewGame()) return;
    if (title && title->IsOpen()) return;
    if (Widgets::IsViewOpen(stored) || Widgets::IsViewOpen(eggCollection)) return;
    OpenIfNeeded();
}

bool EggChoiceView::OpenIfNeeded() {
    // The title screen is tested in Update() and not here, so a direct call can open the choice
    // while it is up.
    if (!bootstrap || !bootstrap->IsNewGame() || !panel) return false;
    // Which egg to start again with is asked first: the lineage is a basic egg's.
    if (bootstrap->NextEggChoicePending() || Widgets::IsViewOpen(stored) || Widgets::IsViewOpen(eggCollection)) {
        return false;
    }
    Widgets::Write(headlineLabel, "Choisis ton œuf");
    Fill(fireIcon.Get(), fireLabel.Get(), Lineage::Feu, fireName);
    Fill(iceIcon.Get(), iceLabel.Get(), Lineage::Glace, iceName);
    Widgets::Show(panel, true);
    return true;
}

void EggChoiceView::Fill(Engine::Image* icon, Engine::Text* label, Lineage lineage, const std::string& name) {
    if (label != nullptr && label->GetText() != name) label->SetText(name);
    if (icon == nullptr || visuals == nullptr) return;
    const Gameplay::CreatureVisualEntry* entry = visuals->Resolve(Core::Creature::EvolutionStage::Egg, "", lineage);
    std::shared_ptr<Engine::Sprite> picture = entry != nullptr ? entry->PreviewIcon() : nullptr;
    // Noted before the sprite is moved into the icon, after which picture would be null.
    const bool hasPicture = picture != nullptr;
    if (icon->GetSprite() != picture) icon->SetSprite(std::move(picture));
    icon->SetPreserveAspect(true);
    // An image without a sprite is switched off, so no empty rectangle is drawn.
    icon->SetEnabled(hasPicture);
}

void EggChoiceView::Choose(Lineage lineage) {
    // The lineage is handed over before start-up resumes. Should IsNewGame() still be true
    // afterwards, Update() could open the panel again on the next frame.
    if (bootstrap) bootstrap->ChooseLineage(lineage);
    Widgets::Show(panel, false);
    if (title) title->ContinueStartup();
}

}  // namespace Tovrelune::UI
