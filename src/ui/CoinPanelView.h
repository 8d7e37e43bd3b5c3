// The coin panel: explains the balance and the prestige gauge, and offers a rewarded video for
// coins with the day's remaining quota. Opened from the coin counter.
#pragma once

#include "gameplay/services/IOpenView.h"
#include "monetization/ads/RewardedOutcome.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {
class CreatureController;
class PlayerWallet;
class RewardedCoinService;
}  // namespace Tovrelune::Gameplay

namespace Tovrelune::UI {

class CoinPanelView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Real seconds a message about the last video stays in place of the quota line.
    static constexpr double MessageSeconds = 3.5;

    // Editor-set; every reference and widget is optional.
    Engine::Ref<Engine::GameObject> panel;  // what is shown and hidden (never this component's object)
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> adButton;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Text> adLabel;
    Engine::Ref<Engine::Text> adRemainingLabel;
    Engine::Ref<Engine::Image> adBackground;
    Engine::Ref<Gameplay::PlayerWallet> wallet;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::RewardedCoinService> rewarded;
    glm::vec4 availableTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 exhaustedTint{0.62f, 0.66f, 0.72f, 0.85f};

    // The panel object exists and is active.
    bool IsOpen() const override;
    // Shows the panel and brings it up to date.
    void Open();
    void Close();
    // Rewrites the body, the video button and the quota line.
    void Refresh();

    // Hooks the buttons, follows the wallet and the quota, and starts closed.
    void OnEnable() override;
    void OnDisable() override;

private:
    void WatchVideo();
    void OnVideoFinished(Monetization::Ads::RewardedOutcome outcome);
    void ShowMessage(std::string message);
    Engine::Routine RestoreQuotaLine(double seconds);

    std::optional<std::string> _message;  // the running temporary message
    Engine::RoutineHandle _messageWait;
    Engine::Subscription _onOpen;
    Engine::Subscription _onClose;
    Engine::Subscription _onAd;
    Engine::Subscription _onWalletChanged;
    Engine::Subscription _onRewardedChanged;
};

}  // namespace Tovrelune::UI
