// Opening the information panel from a button.
#include "ui/HudPanelButton.h"

#include "ui/HudPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tovrelune::UI {

// References that are already set are kept; only empty ones are looked up.
void HudPanelButton::Awake() {
    if (!button) button = GetComponent<Engine::Button>();
    if (!panel) panel = GetScene().FindFirst<HudPanel>(true);
}

void HudPanelButton::OnEnable() {
    if (Engine::Button* clicked = button.Get()) {
        // Panel and texts are read at the click, so later changes to them count, and without a
        // panel the click does nothing.
        _onClick = clicked->Clicked.Subscribe([this] {
            if (HudPanel* target = panel.Get()) target->Open(title, body);
        });
    }
}

void HudPanelButton::OnDisable() { _onClick.Reset(); }

}  // namespace Tovrelune::UI
