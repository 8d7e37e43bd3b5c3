// The HUD's menu: a small card, opened by its own button, that leads to the album, the stored
// eggs and the options. Each of its entries closes the menu as it opens its panel.
#pragma once

#include "gameplay/services/IOpenView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

#include <vector>

namespace Tovrelune::UI {

class GameMenuView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    std::vector<Engine::Ref<Engine::Button>> entries;  // their own owners open what they lead to
    // Views known as components implementing Gameplay::IOpenView (the title, the bag, the prompts…):
    // while any of them is open the menu's button is hidden, so it is never drawn over a card nor
    // opens a second card over it.
    std::vector<Engine::Ref<Engine::Component>> hiddenWhileOpen;

    bool IsOpen() const override;
    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tovrelune::UI
