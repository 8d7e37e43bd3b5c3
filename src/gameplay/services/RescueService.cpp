// The rescue offer and its request through a rewarded video.
#include "gameplay/services/RescueService.h"

#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"
#include "monetization/ads/AdManager.h"

#include "engine/platform/Log.h"

#include <string>
#include <utility>

namespace Tovrelune::Gameplay {

using Monetization::Ads::AdManager;
using Monetization::Ads::RewardedOutcome;

// Carries a rescue from request to answer, and passes the creature's changes on as its own.
// RequestRescue sets _pending while the video runs, and the video's callback lowers it before
// Grant applies the rescue and asks for a save. While _pending is set IsAvailable is false, so a
// second request is answered NotAvailable.
void RescueService::OnEnable() {
    if (CreatureController* controller = creature.Get()) {
        _onCreatureChanged = controller->Changed.Subscribe([this] { _changed.Raise(); });
    }
}

void RescueService::OnDisable() { _onCreatureChanged.Reset(); }

bool RescueService::IsAvailable() const {
    if (_pending) return false;
    const CreatureController* controller = creature.Get();
    return controller != nullptr && controller->CanRescue();
}

std::int32_t RescueService::RemainingRescues() const {
    const CreatureController* controller = creature.Get();
    return controller ? controller->RemainingRescues() : 0;
}

RescueOutcome RescueService::Grant(bool logSuccess) {
    CreatureController* controller = creature.Get();
    // The controller decides again here, since the creature may have changed while the video ran.
    const bool applied = controller != nullptr && controller->ApplyRescue();
    if (applied) {
        if (GameSave* keeper = save.Get()) keeper->Request();
        if (logSuccess) {
            Engine::Log::Info("[Rescue] Creature sauvee. Sauvetages restants : " + std::to_string(RemainingRescues()));
        }
    }
    // Raised after a refusal too, because the callers have just lowered _pending and availability
    // may differ.
    _changed.Raise();
    return applied ? RescueOutcome::Granted : RescueOutcome::NotAvailable;
}

void RescueService::RequestRescue(DoneCallback onDone) {
    // Holds onDone by reference, so it serves only the answers given during this call, before
    // onDone is moved away.
    auto answer = [&onDone](RescueOutcome outcome) {
        if (onDone) onDone(outcome);
    };
    if (!IsAvailable()) {
        answer(RescueOutcome::NotAvailable);
        return;
    }
    _pending = true;
    _changed.Raise();

    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        Engine::Log::Warning("[Rescue] Aucun AdManager, sauvetage accorde sans video.");
        // Lowered before Grant, so listeners to its Changed no longer see a request pending.
        _pending = false;
        answer(Grant(false));
        return;
    }

    // The callback may outlive this service, so it keeps a Ref to test instead of a bare this, and
    // owns onDone.
    ads->ShowRewarded([service = Engine::Ref<RescueService>(this), onDone = std::move(onDone)](RewardedOutcome video) {
        RescueService* self = service.Get();
        RescueOutcome outcome = RescueOutcome::NotAvailable;  // the service left the scene meanwhile
        if (self != nullptr) {
            self->_pending = false;
            // Skipped alone declines; any other outcome goes on to Grant.
            if (video == RewardedOutcome::Skipped) {
                Engine::Log::Info("[Rescue] Video interrompue, sauvetage non accorde.");
                self->_changed.Raise();
                outcome = RescueOutcome::Declined;
            } else {
                outcome = self->Grant(true);
            }
        }
        // The caller is answered even when the service is gone, then with NotAvailable.
        if (onDone) onDone(outcome);
    });
}

}  // namespace Tovrelune::Gameplay
