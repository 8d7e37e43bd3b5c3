// The information panel: two texts and a close button over a shown or hidden panel object.
#include "ui/HudPanel.h"

namespace Tovrelune::UI {

bool HudPanel::IsOpen() const {
    const Engine::GameObject* shown = panel.Get();
    return shown != nullptr && shown->ActiveSelf();
}

void HudPanel::Open(const std::string& title, const std::string& body) {
    if (Engine::Text* label = titleLabel.Get()) label->SetText(title);
    if (Engine::Text* label = bodyLabel.Get()) label->SetText(body);
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void HudPanel::Close() {
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void HudPanel::OnEnable() {
    if (Engine::Button* button = closeButton.Get()) _onClose = button->Clicked.Subscribe([this] { Close(); });
    Close();
}

void HudPanel::OnDisable() { _onClose.Reset(); }

}  // namespace Tovrelune::UI
