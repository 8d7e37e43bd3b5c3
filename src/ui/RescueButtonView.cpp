// The rescue button follows the rescue service and asks it for a rescue on a tap.
#include "ui/RescueButtonView.h"

#include "gameplay/services/RescueOutcome.h"
#include "gameplay/services/RescueService.h"
#include "monetization/ads/AdManager.h"

#include "engine/platform/Log.h"

#include <string>

namespace Tovrelune::UI {

// Keeps an offer's visibility and label in step with the rescue service, and turns a click into a
// rescue request. Refresh runs on enabling, on each service change and on every Update, so it
// compares before writing to the widgets.
void RescueButtonView::OnEnable() {
    if (Engine::Button* clicked = button.Get()) _onClick = clicked->Clicked.Subscribe([this] { Request(); });
    if (Gameplay::RescueService* rescue = service.Get()) {
        _onServiceChanged = rescue->Changed.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void RescueButtonView::OnDisable() {
    _onClick.Reset();
    _onServiceChanged.Reset();
}

void RescueButtonView::Update() { Refresh(); }

void RescueButtonView::Refresh() {
    const Gameplay::RescueService* rescue = service.Get();
    Engine::GameObject* offer = root.Get();
    if (rescue == nullptr || offer == nullptr) return;
    const bool available = rescue->IsAvailable();
    if (offer->ActiveSelf() != available) offer->SetActive(available);
    if (!available) return;
    Engine::Text* text = label.Get();
    const std::int32_t remaining = rescue->RemainingRescues();
    // A build without an ad network grants the rescue without a video: the label promises none.
    const Monetization::Ads::AdManager* ads = Monetization::Ads::AdManager::Instance();
    const bool video = ads == nullptr || ads->OffersRewardedVideos();
    // The remembered count starts at the lowest integer, so the first available offer gets its
    // label written; after that, only a new count or a switch between video and no video rewrites
    // it.
    if (text == nullptr || (remaining == _lastRemaining && video == _lastWithVideo)) return;
    _lastRemaining = remaining;
    _lastWithVideo = video;
    // Two rescues with a video read "(vidéo, 2 restants)"; one without reads "(1 restant)".
    text->SetText(std::string("Sauver ma créature\n(") + (video ? "vidéo, " : "") + std::to_string(remaining) +
                  " restant" + (remaining >= 2 ? "s" : "") + ")");
}

void RescueButtonView::Request() {
    if (Gameplay::RescueService* rescue = service.Get()) {
        // The callback captures nothing of this view, so it doesn't depend on the view still
        // existing when the outcome arrives. It only logs; the button itself follows through
        // Refresh.
        rescue->RequestRescue([](Gameplay::RescueOutcome outcome) {
            Engine::Log::Info("[Rescue] Resultat : " + std::string(Gameplay::ToString(outcome)));
        });
    }
}

}  // namespace Tovrelune::UI
