// The HUD's menu card.
#include "ui/GameMenuView.h"

#include "ui/PanelWidgets.h"

namespace Tovrelune::UI {

// Opens and closes the menu card from its buttons, and keeps the open button hidden while a listed
// view covers the screen. The buttons act through subscriptions held from OnEnable to OnDisable,
// while the hiding is worked out anew in LateUpdate.
bool GameMenuView::IsOpen() const { return Widgets::IsShown(panel); }

void GameMenuView::OnEnable() {
    if (openButton) _subscriptions.push_back(openButton->Clicked.Subscribe([this] { Open(); }));
    if (closeButton) _subscriptions.push_back(closeButton->Clicked.Subscribe([this] { Close(); }));
    for (const Engine::Ref<Engine::Button>& entry : entries) {
        if (entry) _subscriptions.push_back(entry->Clicked.Subscribe([this] { Close(); }));
    }
    Widgets::Show(panel, false);
}

void GameMenuView::OnDisable() { _subscriptions.clear(); }

void GameMenuView::LateUpdate() {
    if (!openButton) return;
    bool covered = false;
    for (const Engine::Ref<Engine::Component>& view : hiddenWhileOpen) {
        // The menu itself is skipped, so listing it here does not hide its own button.
        if (view.Get() != this && Widgets::IsViewOpen(view)) {
            covered = true;
            break;
        }
    }
    Engine::GameObject& button = openButton->GetGameObject();
    // Equal values mean the button is in the wrong state; otherwise SetActive is not called.
    if (button.ActiveSelf() == covered) button.SetActive(!covered);
}

void GameMenuView::Open() { Widgets::Show(panel, true); }

void GameMenuView::Close() { Widgets::Show(panel, false); }

}  // namespace Tovrelune::UI
