// Tells that an egg waited too long and died, and offers a new egg of the same line.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"

#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tovrelune::UI {

class TitleScreenView;

class LostEggView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<TitleScreenView> title;  // nothing is told behind the title screen
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Text> acceptLabel;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    bool IsOpen() const override;
    // Shows the notice while a dead egg is the creature and the title screen is down.
    void Refresh();
    // A new egg replaces the dead one; coins and provisions stay.
    void Accept();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

private:
    // Writes the notice and shows it; false when there is nothing to tell (any more).
    bool ShowNotice();
    Engine::Subscription _onChanged;
    Engine::Subscription _onAccept;
};

}  // namespace Tovrelune::UI
