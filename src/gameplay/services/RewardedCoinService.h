// Coins for rewarded videos: a fixed sum per video watched to the end, a fixed number of videos per
// local calendar day. Keeps the day's count in the save, asks the ad manager for the video, pays
// into the wallet and asks for a save at once.
#pragma once

#include "gameplay/services/ISavedPart.h"
#include "monetization/ads/RewardedOutcome.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Tovrelune::Gameplay {

class GameSave;
class PlayerWallet;

class RewardedCoinService : public Engine::Component, public ISavedPart {
public:
    using RewardedOutcome = Monetization::Ads::RewardedOutcome;
    using DoneCallback = std::function<void(RewardedOutcome)>;

    // Editor-set.
    Engine::Ref<PlayerWallet> wallet;
    Engine::Ref<GameSave> save;      // asked for a save when a video is paid
    std::int32_t coinsPerVideo = 5;  // >= 1; about what an hour of perfect care earns
    std::int32_t dailyCap = 5;       // videos paid per local day, >= 0; 0 switches the offer off

    // The offer or the count changed.
    Engine::Event<> Changed{_changed};

    std::int32_t CoinsPerVideo() const noexcept { return coinsPerVideo; }
    std::int32_t DailyCap() const noexcept { return dailyCap; }

    // count = max(watched, 0), day = `day`; then the day rolls over to today when it differs, and
    // Changed is raised. Read from the save at start, or (0, "") on a reset.
    void Load(std::int32_t watched, std::string day);
    // The count and its day as stored, for the save file (no rollover).
    std::int32_t SaveWatched() const noexcept { return _watched; }
    const std::string& SaveDay() const noexcept { return _day; }
    // rewardedWatchedToday and rewardedDay, as stored; a new game's record holds (0, "").
    void WriteTo(Foundations::Save::SaveData& save) const override;
    void ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin origin) override;

    // These first roll the count over when today's date differs from the stored day. The day rolls
    // over only on a settled clock: while the game clock's first probe is under way, the stored day
    // and count stand as they are.
    std::int32_t WatchedToday() const;
    std::int32_t RemainingToday() const;
    // False while a request is pending or when nothing is left today.
    bool IsAvailable() const;
    bool IsPending() const noexcept { return _pending; }

    // Asks for one video; `onDone` (may be empty) receives its outcome exactly once, inside this
    // call on every refusal and with the development provider. Every refusal is Unavailable. A
    // completed video is paid and its save asked for (written at the end of the frame) before
    // Changed is raised and `onDone` runs.
    void Request(DoneCallback onDone);

    // Today's key: "now" (the trusted clock when it exists, else the device's clock) as the
    // device's local date, "yyyy-MM-dd" in Western digits.
    static std::string TodayKey();
    // The key of any instant, in the device's time zone.
    static std::string DayKey(std::chrono::system_clock::time_point utc);

private:
    void RollOver() const;
    void Pay();

    // Rolled over lazily by the reads above, hence mutable.
    mutable std::int32_t _watched = 0;
    mutable std::string _day;
    bool _pending = false;

    Engine::Signal<> _changed;
};

}  // namespace Tovrelune::Gameplay
