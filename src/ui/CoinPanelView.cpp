// The coin panel's texts, its video button and the short message after a video that did not pay.
#include "ui/CoinPanelView.h"

#include "core/stats/CreatureConfig.h"
#include "gameplay/CreatureController.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RewardedCoinService.h"
#include "monetization/ads/AdManager.h"

#include "engine/routines/Waits.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace Tovrelune::UI {

using Monetization::Ads::RewardedOutcome;

namespace {

// Fills the coin panel from the wallet, the creature and the rewarded video service, and runs the
// video offer. Refresh is the one place that rebuilds the texts; Open calls it, and so do wallet
// and quota changes while the panel is open. A click on the video button goes through WatchVideo
// to the service, whose outcome comes back to OnVideoFinished. An outcome without a reward puts a
// message in the quota line for a while: _message marks that time, and RestoreQuotaLine ends it.
std::string Plural(long long count) { return count >= 2 ? "s" : ""; }

bool IsBlank(const std::string& text) {
    // An empty text counts as blank too, since all_of is true for an empty range. The unsigned
    // char parameter matters: isspace is undefined for negative values, which the bytes of
    // accented UTF-8 letters can be.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A build without an ad network plays no video: its offer is not shown at all.
bool VideosOffered() {
    const Monetization::Ads::AdManager* ads = Monetization::Ads::AdManager::Instance();
    // With no manager at all the offer stays visible; only a manager that says it has no rewarded
    // videos hides it.
    return ads == nullptr || ads->OffersRewardedVideos();
}

}  // namespace

bool CoinPanelView::IsOpen() const {
    const Engine::GameObject* shown = panel.Get();
    return shown != nullptr && shown->ActiveSelf();
}

void CoinPanelView::Open() {
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(true);
    // Changes that came while the panel was closed were skipped, so the texts may be out of date
    // until this call.
    Refresh();
}

void CoinPanelView::Close() {
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void CoinPanelView::OnEnable() {
    if (Engine::Button* button = openButton.Get()) _onOpen = button->Clicked.Subscribe([this] { Open(); });
    if (Engine::Button* button = closeButton.Get()) _onClose = button->Clicked.Subscribe([this] { Close(); });
    if (Engine::Button* button = adButton.Get()) _onAd = button->Clicked.Subscribe([this] { WatchVideo(); });
    if (Gameplay::PlayerWallet* purse = wallet.Get()) {
        _onWalletChanged = purse->Changed.Subscribe([this] {
            if (IsOpen()) Refresh();
        });
    }
    if (Gameplay::RewardedCoinService* service = rewarded.Get()) {
        _onRewardedChanged = service->Changed.Subscribe([this] {
            if (IsOpen()) Refresh();
        });
    }
    // Closing hides only the panel object. This component must sit elsewhere, or it would be
    // switched off with the panel and no longer hear the open button.
    Close();
}

void CoinPanelView::OnDisable() {
    _onOpen.Reset();
    _onClose.Reset();
    _onAd.Reset();
    _onWalletChanged.Reset();
    _onRewardedChanged.Reset();
    // The routine stops with the component; the quota line must not stay replaced by a stale message.
    _message.reset();
    // Both are cleared together: a message left set with no routine to end it would keep Refresh
    // from ever writing the quota again.
    _messageWait.Reset();
}

void CoinPanelView::Refresh() {
    if (Engine::Text* body = bodyLabel.Get()) {
        const long long coins = wallet ? wallet->Coins() : 0;
        const Gameplay::CreatureController* controller = creature.Get();
        const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
        // Rounded down, so 99.6 reads as 99 % and the gauge is not announced as full too early.
        const long long prestige = state != nullptr ? static_cast<long long>(std::floor(state->prestige)) : 0;
        // The nickname is free text placed inside a rich text label, so it is escaped to keep any
        // markup in it from being interpreted. A missing state or a blank name falls back to a
        // general wording.
        const std::string name = state == nullptr || IsBlank(state->nickname)
                                     ? std::string("ta créature")
                                     : Engine::RichText::Escape(state->nickname);
        const Core::Stats::CreatureConfig* config = controller != nullptr ? controller->Config() : nullptr;
        const long long perFill = config != nullptr ? config->coinsPerPrestigeFill : 1;
        body->SetText("Tu as " + std::to_string(coins) + " pièce" + Plural(coins) +
                      ".\n\nPrestige\u00a0: " + std::to_string(prestige) + " %\nChaque fois que la jauge est pleine, " +
                      name + " te rapporte " + std::to_string(perFill) + " pièce" + Plural(perFill) +
                      ". Elle monte d’autant plus vite que tout va bien, et s’arrête net si un besoin passe au rouge.");
    }

    const Gameplay::RewardedCoinService* service = rewarded.Get();
    // Without the service only the body is brought up to date; the video widgets stay as they
    // were.
    if (service == nullptr) return;
    const bool offered = VideosOffered();
    if (Engine::Button* button = adButton.Get()) button->GetGameObject().SetActive(offered);
    if (Engine::Text* quota = adRemainingLabel.Get()) quota->GetGameObject().SetActive(offered);
    if (!offered) return;
    if (Engine::Text* label = adLabel.Get()) {
        label->SetText("Regarder une vidéo   +" + std::to_string(service->CoinsPerVideo()));
    }
    // While a message is showing only the quota text is left alone; the button's state and tint
    // below still follow the service.
    if (!_message) {
        if (Engine::Text* quota = adRemainingLabel.Get()) {
            const int remaining = service->RemainingToday();
            // Zero has its own sentence. Otherwise 3 left of 5 gives "3 sur 5 restantes", and 1
            // left gives "restante" without the s.
            quota->SetText(remaining == 0 ? std::string("Quota atteint, reviens demain")
                                          : std::to_string(remaining) + " sur " + std::to_string(service->DailyCap()) +
                                                " restante" + Plural(remaining) + " aujourd’hui");
        }
    }
    const bool available = service->IsAvailable();
    if (Engine::Button* button = adButton.Get()) button->SetInteractable(available);
    if (Engine::Image* background = adBackground.Get()) background->SetColor(available ? availableTint : exhaustedTint);
}

void CoinPanelView::WatchVideo() {
    Gameplay::RewardedCoinService* service = rewarded.Get();
    // Tested again at the click, because availability may have changed since the last Refresh set
    // the button.
    if (service == nullptr || !service->IsAvailable() || !VideosOffered()) return;
    // A real network answers later: the panel may be gone by then.
    service->Request([self = Engine::Ref<CoinPanelView>(this)](RewardedOutcome outcome) {
        if (CoinPanelView* view = self.Get()) view->OnVideoFinished(outcome);
    });
}

void CoinPanelView::OnVideoFinished(RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Completed:
            // No message here, and no coins are added by this view: it only shows the new figures.
            if (IsOpen()) Refresh();
            break;
        case RewardedOutcome::Skipped: ShowMessage("Vidéo interrompue — ton quota est intact"); break;
        case RewardedOutcome::Unavailable: ShowMessage("Aucune vidéo disponible pour le moment"); break;
    }
}

void CoinPanelView::ShowMessage(std::string message) {
    _message.reset();
    Refresh();
    // Written after Refresh, which has just put the ordinary quota text in the same label and
    // would otherwise overwrite the message. From the next line on, _message protects it from
    // later refreshes.
    if (Engine::Text* quota = adRemainingLabel.Get()) quota->SetText(message);
    _message = std::move(message);
    // The earlier wait must stop, or it would cut the new message short: with a second message 2 s
    // after the first, the old wait would remove it after 1.5 s instead of 3.5.
    StopRoutine(_messageWait);
    _messageWait = StartRoutine(RestoreQuotaLine(MessageSeconds));
}

Engine::Routine CoinPanelView::RestoreQuotaLine(double seconds) {
    co_await Engine::WaitRealSeconds(seconds);
    // Cleared before Refresh, which skips the quota line while a message is set. If the panel is
    // closed, clearing is enough, since Open rewrites the line.
    _message.reset();
    if (IsOpen()) Refresh();
}

}  // namespace Tovrelune::UI
