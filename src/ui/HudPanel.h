// A small information panel of the HUD: a title, a body and a close button. Other views open it
// with their own texts (the options show the credits in it).
#pragma once

#include "gameplay/services/IOpenView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tovrelune::UI {

class HudPanel : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each optional.
    Engine::Ref<Engine::GameObject> panel;  // what is shown and hidden (never this component's object)
    Engine::Ref<Engine::Text> titleLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Button> closeButton;

    // The panel object exists and is active.
    bool IsOpen() const override;
    // Writes both texts (an empty body clears the body) and shows the panel.
    void Open(const std::string& title, const std::string& body);
    void Close();

    // Hooks the close button and starts closed.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onClose;
};

}  // namespace Tovrelune::UI
