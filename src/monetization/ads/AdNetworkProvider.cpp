// The network provider's requests, and its answers to the SDK's notifications from any thread.
#include "monetization/ads/AdNetworkProvider.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"

#include <atomic>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Tovrelune::Monetization::Ads {

using AdId = IAdSdk::AdId;
using Format = IAdSdk::Format;

// State that the SDK's callbacks reach from their own threads. The provider owns it and the
// callbacks hold it weakly, so one arriving after the provider is gone does nothing to it. The
// fields that change after construction are atomic; the SDK pointer and the unit names are set in
// the constructor and then only read.
struct AdNetworkProvider::Shared {
    std::shared_ptr<IAdSdk> sdk;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::atomic<bool> initialized{false};
    std::atomic<float> bannerHeight{0.0f};
    // The loaded ad waiting to be shown, 0 when there is none. Whoever takes an id out of a slot
    // becomes responsible for destroying it.
    std::atomic<AdId> readyInterstitial{0};
    std::atomic<AdId> readyRewarded{0};

    std::atomic<AdId>& Slot(Format format) {
        return format == Format::Interstitial ? readyInterstitial : readyRewarded;
    }
    const std::string& Unit(Format format) const {
        return format == Format::Interstitial ? interstitialUnit : rewardedUnit;
    }
};

namespace {

using Shared = AdNetworkProvider::Shared;

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// The demonstration unit wins while the test switch is on, without looking at the production one.
// With the switch off, an empty or whitespace-only production unit is logged and replaced by the
// demonstration unit, so a request still has a valid name.
std::string ChooseUnit(const AdNetworkConfig& config, std::string_view demonstration, const std::string& production) {
    if (config.useTestAdUnits) return std::string(demonstration);
    if (IsBlank(production)) {
        Engine::Log::Error("[Regie] Identifiant de production manquant sur " + config.name +
                           ". Repli sur le bloc de test.");
        return std::string(demonstration);
    }
    return production;
}

// A float as it reads by default: "50", "132.5".
std::string DefaultFloat(float value) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same float and adds no terminator,
    // so the length comes from `ptr`: 132.5 gives five characters.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Loads the next ad of a format, forgetting (and destroying) the ready one. Runs on whatever
// thread the notification that asks for it arrived on.
void StartLoad(const std::shared_ptr<Shared>& shared, Format format) {
    // The exchange empties the slot in one step, so two threads cannot both take the same id and
    // destroy it twice.
    if (const AdId stale = shared->Slot(format).exchange(0); stale != 0) shared->sdk->Destroy(stale);
    // Held weakly because Shared owns the SDK: a strong reference kept in the SDK's callback would
    // keep both alive in a circle.
    std::weak_ptr<Shared> weak = shared;
    shared->sdk->Load(format, shared->Unit(format), [weak, format](AdId ad, const std::string& error) {
        const std::shared_ptr<Shared> live = weak.lock();
        if (!live) return;
        if (ad == 0 || !error.empty()) {
            Engine::Log::Warning(std::string(format == Format::Interstitial
                                                 ? "[Regie] Interstitiel non charge : "
                                                 : "[Regie] Video recompensee non chargee : ") +
                                 error);
            // An ad delivered together with an error is not stored, so it has to be released here.
            if (ad != 0) live->sdk->Destroy(ad);
            return;
        }
        // Two loads of one format can overlap. If 7 is in the slot when 9 arrives, 9 takes its
        // place and 7 is destroyed.
        if (const AdId replaced = live->Slot(format).exchange(ad); replaced != 0) live->sdk->Destroy(replaced);
    });
}

// The ready ad of a format, taken out of its slot when the SDK can show it; 0 otherwise.
AdId TakeReady(Shared& shared, Format format) {
    AdId ad = shared.Slot(format).load();
    if (ad == 0 || !shared.sdk->CanShow(ad)) return 0;
    // Succeeds only if the slot still holds the ad just tested. If a load swapped 7 for 9 in
    // between, the exchange fails, 9 stays and the caller gets 0.
    return shared.Slot(format).compare_exchange_strong(ad, 0) ? ad : 0;
}

}  // namespace

AdNetworkProvider::AdNetworkProvider(std::shared_ptr<const AdNetworkConfig> config, std::shared_ptr<IAdSdk> sdk)
    : _shared(std::make_shared<Shared>()) {
    // Checked first, since the unit lookups below read the configuration through `_config`, which
    // must therefore be assigned before them.
    if (!config) throw std::invalid_argument("config");
    if (!sdk) throw std::invalid_argument("sdk");
    _shared->sdk = std::move(sdk);
    _config = std::move(config);
    // Resolved once here, so later loads on other threads need neither the configuration nor
    // another missing-unit message.
    _shared->interstitialUnit = InterstitialUnitId();
    _shared->rewardedUnit = RewardedUnitId();
}

AdNetworkProvider::~AdNetworkProvider() = default;

std::string AdNetworkProvider::BannerUnitId() const {
    return ChooseUnit(*_config, AdNetworkConfig::TestAndroidBanner, _config->androidBanner);
}
std::string AdNetworkProvider::InterstitialUnitId() const {
    return ChooseUnit(*_config, AdNetworkConfig::TestAndroidInterstitial, _config->androidInterstitial);
}
std::string AdNetworkProvider::RewardedUnitId() const {
    return ChooseUnit(*_config, AdNetworkConfig::TestAndroidRewarded, _config->androidRewarded);
}

void AdNetworkProvider::Initialize(ReadyCallback onReady) {
    std::weak_ptr<Shared> weak = _shared;
    const bool test = _config->useTestAdUnits;
    _shared->sdk->Initialize([weak, test, onReady = std::move(onReady)] {
        const std::shared_ptr<Shared> live = weak.lock();
        if (!live) return;
        // Set before the loads and the posted `onReady`, so the manager already finds the provider
        // initialized when it is told.
        live->initialized = true;
        StartLoad(live, Format::Interstitial);
        StartLoad(live, Format::Rewarded);
        // `onReady` leads to ShowBanner, which changes plain, non-atomic members, so it must run
        // on the main thread. It is called even if the provider was replaced meanwhile; the
        // manager's generation number filters that case.
        Engine::MainThread::Post([test, onReady] {
            Engine::Log::Info(test ? "[Regie] Initialise en mode TEST (aucun revenu genere)."
                                   : "[Regie] Initialise en mode PRODUCTION.");
            if (onReady) onReady();
        });
    });
}

bool AdNetworkProvider::IsInitialized() const { return _shared->initialized.load(); }

bool AdNetworkProvider::IsReady(AdPlacement placement) const {
    switch (placement) {
        // True from the first ShowBanner on, whether or not the banner has loaded.
        case AdPlacement::Banner: return _bannerCreated;
        case AdPlacement::Interstitial: {
            // Read once, so that both tests concern the same ad even if a load changes the slot in
            // between.
            const AdId ad = _shared->readyInterstitial.load();
            return ad != 0 && _shared->sdk->CanShow(ad);
        }
        case AdPlacement::Rewarded: {
            const AdId ad = _shared->readyRewarded.load();
            return ad != 0 && _shared->sdk->CanShow(ad);
        }
    }
    return false;
}

// The loaded height is kept while the banner is hidden, so showing it again reports the height
// without a new load.
float AdNetworkProvider::BannerHeightPixels() const { return _bannerVisible ? _shared->bannerHeight.load() : 0.0f; }

void AdNetworkProvider::ShowBanner() {
    if (!_bannerCreated) {
        // Creation and loading happen on the first call alone; later calls just make the same
        // banner visible again.
        _bannerCreated = true;
        std::weak_ptr<Shared> weak = _shared;
        _shared->sdk->CreateBanner(BannerUnitId(), [weak](float heightPixels) {
            const std::shared_ptr<Shared> live = weak.lock();
            if (!live) return;
            live->bannerHeight = heightPixels;
            Engine::Log::Info("[Regie] Banniere chargee, hauteur " + DefaultFloat(heightPixels) + " px.");
        });
        _shared->sdk->LoadBanner();
    }
    _bannerVisible = true;
    _shared->sdk->ShowBanner();
}

void AdNetworkProvider::HideBanner() {
    _bannerVisible = false;
    if (_bannerCreated) _shared->sdk->HideBanner();
}

void AdNetworkProvider::ShowInterstitial(ClosedCallback onClosed) {
    const AdId ad = TakeReady(*_shared, Format::Interstitial);
    // Nothing can be shown, so the caller is answered at once, on this thread, and a new load is
    // started.
    if (ad == 0) {
        if (onClosed) onClosed();
        StartLoad(_shared, Format::Interstitial);
        return;
    }
    // Whichever of the close and the failure comes first answers; the other finds it done.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<Shared> weak = _shared;
    // Runs on the thread of the SDK's notification. The exchange returns the earlier value: the
    // first caller gets false and goes on, a second gets true and leaves.
    const auto finish = [weak, ad, answered, onClosed](const std::string* error) {
        if (answered->exchange(true)) return;
        if (error != nullptr) Engine::Log::Warning("[Regie] Echec d'affichage de l'interstitiel : " + *error);
        Engine::MainThread::Post([weak, ad, onClosed] {
            if (const std::shared_ptr<Shared> live = weak.lock()) live->sdk->Destroy(ad);
            if (onClosed) onClosed();
        });
        // TakeReady already emptied the slot, so loading the next ad does not destroy the one just
        // shown; the posted task does that.
        if (const std::shared_ptr<Shared> live = weak.lock()) StartLoad(live, Format::Interstitial);
    };
    IAdSdk::ShowNotifications notifications;
    notifications.closed = [finish] { finish(nullptr); };
    notifications.failedToShow = [finish](const std::string& error) { finish(&error); };
    _shared->sdk->Show(ad, std::move(notifications));
}

void AdNetworkProvider::ShowRewarded(FinishedCallback onFinished) {
    const AdId ad = TakeReady(*_shared, Format::Rewarded);
    if (ad == 0) {
        if (onFinished) onFinished(RewardedOutcome::Unavailable);
        StartLoad(_shared, Format::Rewarded);
        return;
    }
    // Kept apart from `answered`: earning the reward answers nobody, it just changes what the
    // close will report.
    auto earned = std::make_shared<std::atomic<bool>>(false);
    auto answered = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<Shared> weak = _shared;
    const auto finish = [weak, ad, earned, answered, onFinished](const std::string* error) {
        if (answered->exchange(true)) return;
        if (error != nullptr) Engine::Log::Warning("[Regie] Echec d'affichage de la video : " + *error);
        // Reduced to a flag now, because `error` points to the notification's own string, which
        // may be gone when the posted task runs.
        const bool failed = error != nullptr;
        // The reward is read when the answer runs: one that arrives after the close still counts.
        // The shown ad is let go only then, so that its late reward can still arrive.
        Engine::MainThread::Post([weak, ad, onFinished, earned, failed] {
            if (const std::shared_ptr<Shared> live = weak.lock()) live->sdk->Destroy(ad);
            if (!onFinished) return;
            // A failure to show outranks an earned reward. Otherwise a reward followed by the
            // close gives Completed, and a close without one gives Skipped.
            if (failed) onFinished(RewardedOutcome::Unavailable);
            else onFinished(earned->load() ? RewardedOutcome::Completed : RewardedOutcome::Skipped);
        });
        if (const std::shared_ptr<Shared> live = weak.lock()) StartLoad(live, Format::Rewarded);
    };
    IAdSdk::ShowNotifications notifications;
    notifications.closed = [finish] { finish(nullptr); };
    notifications.failedToShow = [finish](const std::string& error) { finish(&error); };
    notifications.rewarded = [earned](const std::string& type, std::int64_t amount) {
        earned->store(true);
        Engine::Log::Info("[Regie] Recompense gagnee : " + std::to_string(amount) + " " + type);
    };
    _shared->sdk->Show(ad, std::move(notifications));
}

}  // namespace Tovrelune::Monetization::Ads
