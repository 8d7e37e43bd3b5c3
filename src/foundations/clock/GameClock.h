// The game's one clock for the whole run: network time when it can be had, and the absence rule.
// Callers needing "now" use GameClock::Now(): the instance's time when it exists, else the device's.
#pragma once

#include "foundations/clock/ITimeProvider.h"
#include "foundations/clock/OfflineResult.h"
#include "foundations/clock/ServerTimeProvider.h"

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/routines/Routine.h"

#include <memory>

namespace Tovrelune::Foundations::Clock {

class GameClock final : public Engine::Component, public Engine::Singleton<GameClock> {
public:
    using TimePoint = ITimeProvider::TimePoint;
    using Span = OfflineResult::Span;

    static constexpr Span MaxOfflineCatchUp = OfflineResult::MaxOfflineCatchUp;
    static constexpr Span UntrustedOfflineCap = OfflineResult::UntrustedOfflineCap;
    static constexpr double SyncWaitTimeoutSeconds = 5.0;  // real seconds

    // The living instance; otherwise a new object "[GameClock]" in the active scene carrying a clock,
    // which becomes the instance at once when the scene runs (during the scene's assembly, when it
    // opens). Throws std::logic_error when there is no scene to put it in.
    static GameClock& Ensure();
    // The living instance's UtcNow(), else the device's UTC time (before the clock exists, in tests).
    static TimePoint Now();

    TimePoint UtcNow() const { return _active->UtcNow(); }
    bool IsTrusted() const { return _active->IsTrusted(); }
    // True once the first synchronisation attempt has finished, whatever its outcome.
    bool SyncAttempted() const noexcept { return _syncAttempted; }

    // Ends as soon as the first attempt has finished, or after 5 s of real time with the warning
    // "[GameClock] Synchro trop lente, resolution en mode non fiable." (the absence is then judged
    // untrusted). The bootstrap awaits it before resolving the absence.
    Engine::Routine WaitForInitialSync();

    // The absence from lastSeenUtc to UtcNow(), judged with IsTrusted() (see OfflineResult::Resolve).
    OfflineResult ResolveOffline(TimePoint lastSeenUtc) const;
    // The same for a stamp that may itself have come from untrusted time: such a stamp is judged as
    // untrusted time is, whatever the clock says now.
    OfflineResult ResolveOffline(TimePoint lastSeenUtc, bool lastSeenTrusted) const;

    // The last time known trusted and the device's clock then (the bootstrap gives the save's): a
    // server answer running further ahead of it than the device's clock moved needs a second
    // agreeing probe before it is trusted (ServerTimeProvider::ApplyProbe).
    void SetTrustedReference(TimePoint trustedUtc, TimePoint deviceUtc);

    // Consults another time source from now on; the server provider keeps synchronising unseen.
    // Throws std::invalid_argument on a null provider.
    void OverrideProvider(std::shared_ptr<ITimeProvider> provider);
    ServerTimeProvider& ServerProvider() const noexcept { return *_server; }

    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartSynchronization();
    Engine::Routine Synchronization();

    // Made with the default probe address of ServerTimeProvider's settings.
    std::shared_ptr<ServerTimeProvider> _server = std::make_shared<ServerTimeProvider>();
    std::shared_ptr<ITimeProvider> _active = _server;
    Engine::RoutineHandle _synchronization;
    bool _claimed = false;
    bool _syncAttempted = false;
};

}  // namespace Tovrelune::Foundations::Clock
