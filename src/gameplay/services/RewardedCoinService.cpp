// The daily quota of paid videos and their payment.
#include "gameplay/services/RewardedCoinService.h"

#include "foundations/clock/GameClock.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/PlayerWallet.h"
#include "monetization/ads/AdManager.h"

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace Tovrelune::Gameplay {

using Monetization::Ads::AdManager;

// Builds the key from the local calendar day of the instant. Zero padding keeps the width fixed,
// so 5 March 2025 gives "2025-03-05" and two keys of the same day compare equal as plain strings.
std::string RewardedCoinService::DayKey(std::chrono::system_clock::time_point utc) {
    const std::chrono::year_month_day day = Engine::Clock::LocalDay(utc);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::string RewardedCoinService::TodayKey() { return DayKey(Foundations::Clock::GameClock::Now()); }

// Runs from the const reads and raises no Changed, so a renewed quota shows when someone asks for
// it.
void RewardedCoinService::RollOver() const {
    // Before the first time probe has finished, "today" is the device's word, which may be a day
    // ahead: a quota renewed on it would stay renewed after the sync.
    if (const Foundations::Clock::GameClock* clock = Foundations::Clock::GameClock::Instance();
        clock && !clock->SyncAttempted()) {
        return;
    }
    std::string today = TodayKey();
    if (_day == today) return;
    _day = std::move(today);
    _watched = 0;
}

void RewardedCoinService::Load(std::int32_t watched, std::string day) {
    _watched = std::max(watched, 0);
    _day = std::move(day);
    // Must follow both assignments: it compares the loaded day with today and may zero the loaded
    // count. Run earlier, a stale count would overwrite the fresh zero.
    RollOver();
    _changed.Raise();
}

std::int32_t RewardedCoinService::WatchedToday() const {
    RollOver();
    return _watched;
}

std::int32_t RewardedCoinService::RemainingToday() const {
    RollOver();
    // The inner clamp turns a negative cap into 0, the outer one covers a stored count above the
    // cap: cap 3 with 5 watched leaves 0, not -2.
    return std::max(std::max(dailyCap, 0) - _watched, 0);
}

bool RewardedCoinService::IsAvailable() const { return !_pending && RemainingToday() > 0; }

void RewardedCoinService::Request(DoneCallback onDone) {
    // Borrows `onDone` by reference, so it serves only the refusals before the callback is moved
    // into the ad request.
    auto answer = [&onDone](RewardedOutcome outcome) {
        if (onDone) onDone(outcome);
    };
    if (_pending || RemainingToday() <= 0) {
        answer(RewardedOutcome::Unavailable);
        return;
    }
    // Set before Changed, so listeners already read the offer as unavailable, and before the ad
    // call, whose answer may arrive inside it.
    _pending = true;
    _changed.Raise();

    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        Engine::Log::Warning("[Pieces] Aucun AdManager : aucune recompense accordee.");
        _pending = false;
        _changed.Raise();
        answer(RewardedOutcome::Unavailable);
        return;
    }

    ads->ShowRewarded(
        [service = Engine::Ref<RewardedCoinService>(this), onDone = std::move(onDone)](RewardedOutcome outcome) {
            RewardedCoinService* self = service.Get();
            if (self == nullptr) {
                // The service left the scene while the video played: nothing was paid.
                if (onDone) onDone(RewardedOutcome::Unavailable);
                return;
            }
            // Cleared before Changed and `onDone`, so either may start a new request.
            self->_pending = false;
            if (outcome == RewardedOutcome::Completed) {
                self->Pay();
            } else {
                self->_changed.Raise();  // an interrupted or missing video costs nothing
            }
            if (onDone) onDone(outcome);
        });
}

void RewardedCoinService::WriteTo(Foundations::Save::SaveData& record) const {
    record.rewardedDay = _day;
    record.rewardedWatchedToday = _watched;
}

void RewardedCoinService::ReadFrom(const Foundations::Save::SaveData& record, SaveOrigin) {
    Load(record.rewardedWatchedToday, record.rewardedDay);
}

void RewardedCoinService::Pay() {
    _pending = false;
    // Rolling over first keeps the new video: with 5 counted yesterday the count becomes 0, then
    // 1.
    RollOver();  // a video that ends after midnight counts for the new day
    // Stops at the largest value, since signed overflow is undefined.
    if (_watched < std::numeric_limits<std::int32_t>::max()) ++_watched;
    if (PlayerWallet* purse = wallet.Get(); purse != nullptr && coinsPerVideo > 0) purse->Add(coinsPerVideo);
    if (GameSave* keeper = save.Get()) keeper->Request();
    _changed.Raise();
}

}  // namespace Tovrelune::Gameplay
