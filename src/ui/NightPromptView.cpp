// The bedtime prompt follows the sleep service's NightPromptChanged.
#include "ui/NightPromptView.h"

#include "ui/PanelWidgets.h"

#include "engine/core/Scene.h"

namespace Tovrelune::UI {

bool NightPromptView::IsOpen() const { return Widgets::IsShown(root); }

void NightPromptView::Awake() {
    // Runs before OnEnable, which can then subscribe to the service found here.
    if (!sleep) sleep = GetScene().FindFirst<Gameplay::SleepService>(true);
    Widgets::Show(root, false);
}

void NightPromptView::OnEnable() {
    if (sleep) _onPrompt = sleep->NightPromptChanged.Subscribe([this](bool visible) { SetVisible(visible); });
    if (storyButton) _onStory = storyButton->Clicked.Subscribe([this] { OnStory(); });
    if (cancelButton) _onCancel = cancelButton->Clicked.Subscribe([this] { OnCancel(); });
    // Reads the current state once, because a change announced while this view was disabled never
    // reached it. Without a service the prompt is hidden.
    SetVisible(sleep && sleep->NightPromptVisible());
}

// The three handlers capture this view, so none may stay subscribed while it is disabled. OnEnable
// builds them again.
void NightPromptView::OnDisable() {
    _onPrompt.Reset();
    _onStory.Reset();
    _onCancel.Reset();
}

void NightPromptView::SetVisible(bool visible) { Widgets::Show(root, visible); }

void NightPromptView::OnStory() {
    if (sleep) sleep->ConfirmNight(true);
}

void NightPromptView::OnCancel() {
    if (sleep) sleep->CancelNight();
}

}  // namespace Tovrelune::UI
