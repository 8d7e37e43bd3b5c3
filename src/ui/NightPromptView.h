// At bedtime, offers to tell a story before the night or to cancel. It only follows the sleep
// service: the service decides when the prompt shows and what each answer does.
#pragma once

#include "gameplay/services/IOpenView.h"
#include "gameplay/services/SleepService.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

namespace Tovrelune::UI {

class NightPromptView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing. Without a sleep service one is looked up in the scene.
    Engine::Ref<Gameplay::SleepService> sleep;
    Engine::Ref<Engine::GameObject> root;  // the two buttons' container, shown and hidden here
    Engine::Ref<Engine::Button> storyButton;
    Engine::Ref<Engine::Button> cancelButton;

    bool IsOpen() const override;
    void SetVisible(bool visible);
    // Sleep after a bedtime story; or no night at all. The service then hides the prompt.
    void OnStory();
    void OnCancel();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onPrompt;
    Engine::Subscription _onStory;
    Engine::Subscription _onCancel;
};

}  // namespace Tovrelune::UI
