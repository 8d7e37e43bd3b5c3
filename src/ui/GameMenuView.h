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

    bool IsOpen() const override;
    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tovrelune::UI
