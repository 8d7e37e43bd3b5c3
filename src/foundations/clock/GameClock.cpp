// The clock component: claims the single instance, probes at start and after every pause.
#include "foundations/clock/GameClock.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/routines/Waits.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <stdexcept>

namespace Tovrelune::Foundations::Clock {

GameClock::TimePoint GameClock::Now() {
    if (const GameClock* clock = Instance()) return clock->UtcNow();
    return Engine::Clock::UtcNow();
}

GameClock& GameClock::Ensure() {
    if (GameClock* existing = Instance()) return *existing;
    Engine::Scene* scene = Engine::Scene::Active();
    if (scene == nullptr) throw std::logic_error("GameClock::Ensure : aucune scene active");
    return scene->CreateGameObject("[GameClock]").AddComponent<GameClock>();
}

void GameClock::Awake() {
    if (!ClaimInstance(*this, Engine::KeepAcrossLoads::Yes)) return;  // a later copy: its object goes
    _claimed = true;
    StartSynchronization();
}

void GameClock::OnEnable() {
    // A first probe that could not start (the clock was created disabled) or was stopped by disabling
    // it before its answer is sent again.
    if (_claimed && !_syncAttempted && !_synchronization.IsRunning()) StartSynchronization();
}

void GameClock::OnApplicationPause(bool paused) {
    if (paused || !_claimed || !IsActiveAndEnabled()) return;
    StartSynchronization();
}

void GameClock::StartSynchronization() {
    // A newer probe supersedes one still waiting for its answer.
    StopRoutine(_synchronization);
    _synchronization = StartRoutine(Synchronization());
}

Engine::Routine GameClock::Synchronization() {
    co_await _server->Synchronize();
    // An answer far ahead of the last trusted sighting is asked for once more at once.
    if (_server->AwaitsConfirmation()) co_await _server->Synchronize();
    _syncAttempted = true;
}

void GameClock::SetTrustedReference(TimePoint trustedUtc, TimePoint deviceUtc) {
    const bool awaited = _server->AwaitsConfirmation();
    _server->SetReference(trustedUtc, deviceUtc);
    // A trust withdrawn by the sighting is probed again (a probe under way will do it itself).
    if (!awaited && _server->AwaitsConfirmation() && _claimed && IsActiveAndEnabled() &&
        !_synchronization.IsRunning()) {
        StartSynchronization();
    }
}

Engine::Routine GameClock::WaitForInitialSync() {
    const Engine::Ref<GameClock> self(this);
    const double deadline = Engine::Time::RealTimeSinceStartup() + SyncWaitTimeoutSeconds;
    for (;;) {
        if (!self || self->_syncAttempted) co_return;
        if (Engine::Time::RealTimeSinceStartup() >= deadline) break;
        co_await Engine::NextFrame();
    }
    Engine::Log::Warning("[GameClock] Synchro trop lente, resolution en mode non fiable.");
}

OfflineResult GameClock::ResolveOffline(TimePoint lastSeenUtc) const {
    return OfflineResult::Resolve(lastSeenUtc, UtcNow(), IsTrusted());
}

OfflineResult GameClock::ResolveOffline(TimePoint lastSeenUtc, bool lastSeenTrusted) const {
    return OfflineResult::Resolve(lastSeenUtc, UtcNow(), IsTrusted() && lastSeenTrusted);
}

void GameClock::OverrideProvider(std::shared_ptr<ITimeProvider> provider) {
    if (!provider) throw std::invalid_argument("provider");
    _active = std::move(provider);
}

}  // namespace Tovrelune::Foundations::Clock
