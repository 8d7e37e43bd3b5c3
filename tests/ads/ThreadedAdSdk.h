// A stand-in ad SDK answering every call from a thread of its own after a short random delay, as
// a real SDK does, so the provider's hand-over to the main thread is exercised for real (and
// under ThreadSanitizer). Tests choose how loads and showings end and read what was asked.
#pragma once

#include "monetization/ads/IAdSdk.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace AdsTests {

// Records each request on the caller's thread, then has Later start a thread that sleeps briefly
// and calls the callback it was given. Callbacks run without the mutex held, so they may call back
// into the SDK and start further threads, which JoinAll also waits for. The public atomics can be
// changed at any time, but a load or showing keeps the values read when it was asked for.
class ThreadedAdSdk final : public Tovrelune::Monetization::Ads::IAdSdk {
public:
    enum class Ending { ClosedBeforeReward, RewardThenClose, CloseThenLateReward, FailsToShow, CloseAndFailure };

    std::atomic<Ending> ending{Ending::RewardThenClose};
    std::atomic<bool> loadsFail{false};
    std::atomic<bool> showable{true};
    std::atomic<int> loads{0};
    std::atomic<int> destroyed{0};

    // A std::thread destroyed while joinable ends the program. The last owner must let go on a
    // thread other than these, since a thread cannot join itself.
    ~ThreadedAdSdk() override { JoinAll(); }

    // Waits for every answer still on its way (including those its answers caused).
    void JoinAll() {
        // The threads are taken out under the lock but joined without it, because an answer that
        // calls Load needs the mutex to finish. If a closing showing starts a load, that new
        // thread is found by the next pass; only a pass that finds none returns.
        for (;;) {
            std::vector<std::thread> running;
            {
                std::lock_guard lock(_mutex);
                running.swap(_threads);
            }
            if (running.empty()) return;
            for (auto& thread : running) thread.join();
        }
    }
    std::vector<std::string> Asked() {
        std::lock_guard lock(_mutex);
        return _asked;
    }

    void Initialize(std::function<void()> completed) override {
        Record("initialize");
        Later([completed] { completed(); });
    }
    void CreateBanner(const std::string& unitId, std::function<void(float)> loaded) override {
        Record("createBanner " + unitId);
        // Locked only after Record, which takes the same non-recursive mutex itself.
        std::lock_guard lock(_mutex);
        _bannerLoaded = std::move(loaded);
    }
    void LoadBanner() override {
        Record("loadBanner");
        std::function<void(float)> loaded;
        {
            // The callback is copied in a scope of its own, so the mutex is free again when Later
            // locks it. CreateBanner must have come first, as calling an empty std::function
            // throws.
            std::lock_guard lock(_mutex);
            loaded = _bannerLoaded;
        }
        Later([loaded] { loaded(132.0f); });
    }
    void ShowBanner() override { Record("showBanner"); }
    void HideBanner() override { Record("hideBanner"); }
    void Load(Format format, const std::string& unitId,
              std::function<void(AdId, const std::string&)> completed) override {
        Record(std::string(format == Format::Interstitial ? "loadInterstitial " : "loadRewarded ") + unitId);
        ++loads;
        const bool fail = loadsFail;
        // The first advert gets 1, which leaves 0 free to mean a failed load.
        const AdId ad = ++_nextAd;
        {
            std::lock_guard lock(_mutex);
            // Live before the answer is sent, so CanShow already knows the identifier when the
            // provider receives it.
            if (!fail) _live.insert(ad);
        }
        Later([completed, fail, ad] {
            if (fail) completed(0, "No fill");
            else completed(ad, "");
        });
    }
    bool CanShow(AdId ad) override {
        std::lock_guard lock(_mutex);
        // Showing does not remove an advert: it stays showable until Destroy.
        return showable && _live.count(ad) == 1;
    }
    void Show(AdId ad, ShowNotifications notifications) override {
        Record("show");
        const Ending how = ending;
        Later([notifications, how] {
            switch (how) {
                case Ending::ClosedBeforeReward: notifications.closed(); break;
                case Ending::RewardThenClose:
                    // The reward callback may be left empty, for a format that pays nothing;
                    // closed and failedToShow are called unchecked and must be set.
                    if (notifications.rewarded) notifications.rewarded("pieces", 25);
                    notifications.closed();
                    break;
                case Ending::CloseThenLateReward:
                    notifications.closed();
                    if (notifications.rewarded) notifications.rewarded("pieces", 25);
                    break;
                case Ending::FailsToShow: notifications.failedToShow("Ad not ready"); break;
                case Ending::CloseAndFailure:
                    notifications.closed();
                    notifications.failedToShow("late failure");
                    break;
            }
        });
        (void)ad;
    }
    void Destroy(AdId ad) override {
        ++destroyed;
        std::lock_guard lock(_mutex);
        _live.erase(ad);
    }

private:
    void Record(std::string what) {
        std::lock_guard lock(_mutex);
        _asked.push_back(std::move(what));
    }
    template <typename Action>
    void Later(Action action) {
        // Guards the generator as well as the thread list, so callers must not hold the mutex. The
        // new thread does not inherit the lock.
        std::lock_guard lock(_mutex);
        const int micros = std::uniform_int_distribution<int>(20, 1500)(_random);
        _threads.emplace_back([action, micros] {
            std::this_thread::sleep_for(std::chrono::microseconds(micros));
            action();
        });
    }

    std::mutex _mutex;
    std::vector<std::thread> _threads;
    std::vector<std::string> _asked;
    std::set<AdId> _live;
    std::function<void(float)> _bannerLoaded;
    std::atomic<AdId> _nextAd{0};
    // A fixed seed gives the same series of delays in each run; how the threads interleave still
    // varies.
    std::mt19937 _random{7};
};

}  // namespace AdsTests
