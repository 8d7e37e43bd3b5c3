// A button that opens the HUD's information panel with preset texts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tovrelune::UI {

class HudPanel;

class HudPanelButton : public Engine::Component {
public:
    // Editor-set. When it wakes, an empty `button` is taken from this object and an empty `panel`
    // is the scene's first HudPanel.
    Engine::Ref<HudPanel> panel;
    Engine::Ref<Engine::Button> button;
    std::string title = "Boutique";
    std::string body = "Bientôt disponible.";  // may hold several lines

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onClick;
};

}  // namespace Tovrelune::UI
