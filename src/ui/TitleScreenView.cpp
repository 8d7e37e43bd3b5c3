// The title veil and the start-up order that follows it.
#include "ui/TitleScreenView.h"

#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/IOpenablePanel.h"
#include "ui/PanelWidgets.h"
#include "ui/TutorialView.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::UI {

// Holds the game behind a veil until the player presses play, then hands start-up on. Play gets
// through once, after the minimum time and with no update check running; it then leaves the rest
// to the egg choice or calls ContinueStartup itself. Update keeps the checking label and the faded
// groups in step with the veil.
bool TitleScreenView::IsOpen() const { return Widgets::IsShown(panel); }

bool TitleScreenView::IsChecking() const { return updateChecking && updateChecking(); }

void TitleScreenView::OnEnable() {
    if (playButton) _onPlay = playButton->Clicked.Subscribe([this] { Play(); });
    if (optionsButton) _onOptions = optionsButton->Clicked.Subscribe([this] { OpenOptions(); });
    // Once dismissed the title never comes back: a veil that could no longer be dismissed would
    // lock the game.
    if (!_dismissed) Widgets::Show(panel, true);
    if (order) order->Join(Gameplay::PromptTurn::Title, [this] { return IsOpen(); });
    // Taken on each enable, so re-enabling a title still on screen starts the minimum wait again.
    _shownAt = Engine::Time::UnscaledTime();
}

void TitleScreenView::OnDisable() {
    _onPlay.Reset();
    _onOptions.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::Title);
}

void TitleScreenView::Update() {
    if (checkingLabel) Widgets::Show(checkingLabel, IsChecking());
    const float alpha = IsOpen() ? 0.0f : 1.0f;
    for (const Engine::Ref<Engine::FadeGroup>& faded : fadedWhileOpen) {
        if (Engine::FadeGroup* group = faded.Get(); group != nullptr && group->alpha != alpha) group->alpha = alpha;
    }
}

void TitleScreenView::Play() {
    if (_dismissed) return;
    // A tap that comes too early is dropped, not queued: with 0.6 s, one at 0.4 s has to be
    // repeated.
    if (Engine::Time::UnscaledTime() - _shownAt < std::max(0.0f, minimumSeconds)) return;
    if (IsChecking()) return;
    _dismissed = true;
    Widgets::Show(panel, false);
    if (eggChoice && eggChoice->OpenIfNeeded()) return;  // the choice resumes start-up itself
    ContinueStartup();
}

void TitleScreenView::ContinueStartup() {
    if (naming) naming->Refresh();
    if (tutorial) tutorial->BeginIfNeeded();
}

void TitleScreenView::OpenOptions() {
    if (auto* opener = dynamic_cast<IOpenablePanel*>(options.Get())) opener->Open();
}

}  // namespace Tovrelune::UI
