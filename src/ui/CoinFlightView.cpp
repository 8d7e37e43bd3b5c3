// The coin parade: queueing, departures paced to the parade's length, eased arcs and the pool.
#include "ui/CoinFlightView.h"

#include "gameplay/services/EconomyService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Tovrelune::UI {

// Turns each payment into a limited number of drawn coins that leave one at a time, fly to the
// target and raise Landed on arrival. Enqueue adds to the queue, Update paces the departures,
// Launch moves one coin's share of the worth from queued to flying, and Advance moves the coins
// and lands them. Drawn coins and the worth they carry are counted apart, so a capped picture
// still accounts for the whole sum. Hidden coins wait in a pool for reuse.
void CoinFlightView::OnEnable() {
    if (Gameplay::EconomyService* service = economy.Get()) {
        _onCoinsEarned = service->CoinsEarned.Subscribe([this](std::int32_t count) { Enqueue(count); });
    }
}

void CoinFlightView::OnDisable() {
    _onCoinsEarned.Reset();
    // Counted before the lists are emptied. All totals are zero before Landed is raised, so a
    // listener that reads Pending finds nothing outstanding.
    const std::int64_t drawn = static_cast<std::int64_t>(_queued) + static_cast<std::int64_t>(_flying.size());
    for (FlyingCoin& coin : _flying) ReturnToPool(coin.rect.Get());
    _flying.clear();
    _queued = 0;
    _queuedWorth = 0;
    _flyingWorth = 0;
    LandAtOnce(drawn);
}

std::int32_t CoinFlightView::Pending() const noexcept {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(_queuedWorth + _flyingWorth, std::numeric_limits<std::int32_t>::max()));
}

void CoinFlightView::LandAtOnce(std::int64_t coins) {
    const std::int64_t raises = std::min<std::int64_t>(coins, Cap());
    for (std::int64_t i = 0; i < raises; ++i) _landed.Raise();
}

// Launch uses these references without testing them, so it must run only after this check. The
// check is repeated at every departure, since a reference can go away while coins wait.
bool CoinFlightView::CanAnimate() const { return origin && target && layer && coinSprite; }

void CoinFlightView::Enqueue(std::int32_t count) {
    if (count <= 0) return;
    if (!CanAnimate()) {
        LandAtOnce(count);
        return;
    }
    // The picture is capped; the coins drawn share the sum (the wallet has it all already).
    const std::int64_t room = std::max<std::int64_t>(static_cast<std::int64_t>(Cap()) - InFlight() - _queued, 0);
    // With a cap of 100, 30 in the air and 50 queued, a payment of 500 adds 20 drawn coins worth
    // 500. With no room left, the worth joins the coins already queued; if none is queued, one
    // coin is added past the cap to carry it.
    const std::int64_t drawn = std::max<std::int64_t>(std::min<std::int64_t>(count, room), _queued == 0 ? 1 : 0);
    _queued += static_cast<std::int32_t>(drawn);
    _queuedWorth += count;
}

float CoinFlightView::NextDelay() const {
    const float usual = std::max(stagger, 0.02f);
    // Kept no larger than the usual delay, because std::clamp needs its lower bound not to exceed
    // the upper one.
    const float closest = std::min(std::max(minStagger, 0.02f), usual);
    const std::int32_t remaining = _queued + InFlight();
    if (remaining <= 0) return usual;
    // With the default settings, 10 coins give 0.4 s, cut to 0.28; 40 give 0.1 s; 100 give 0.04 s,
    // raised to 0.06.
    return std::clamp(std::max(maxParadeSeconds, 0.5f) / static_cast<float>(remaining), closest, usual);
}

void CoinFlightView::Update() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    if (_queued > 0) {
        _timer -= dt;
        if (_timer <= 0.0f) {
            if (CanAnimate()) {
                // Launch must come before the decrement: it divides the queued worth by a count
                // that still includes this coin. At most one coin leaves per frame.
                Launch();
                --_queued;
                _timer = NextDelay();
            } else {
                // The picture or a coin went away mid-parade: land the rest at once.
                const std::int32_t rest = _queued;
                _queued = 0;
                _queuedWorth = 0;
                LandAtOnce(rest);
            }
        }
    } else if (_timer > 0.0f) {
        // The clock keeps running between bursts, so a burst after a pause leaves at once.
        _timer = std::max(_timer - dt, 0.0f);
    }
    Advance(dt);
}

void CoinFlightView::Advance(float dt) {
    const float duration = std::max(flightSeconds, 0.1f);
    // Walked backwards so that erasing a landed coin shifts only entries already handled.
    for (std::size_t i = _flying.size(); i-- > 0;) {
        FlyingCoin& coin = _flying[i];
        coin.elapsed += dt;
        const float t = std::clamp(coin.elapsed / duration, 0.0f, 1.0f);
        if (Engine::RectTransform* rect = coin.rect.Get()) {
            const float eased = t * t * (3.0f - 2.0f * t);
            glm::vec2 position = coin.start + (coin.end - coin.start) * eased;
            // The sine is zero at both ends and 1 halfway, so the arc adds its full height
            // mid-flight and still lands exactly on the target.
            position.y += std::sin(std::numbers::pi_v<float> * t) * arcHeight;
            rect->SetPosition(position);
            // Grows from 0.5 to 1.1 in the first fifth of the flight, then shrinks to 0.75 on
            // arrival. Both formulas give 1.1 at 0.2, so there is no jump.
            const float scale = t < 0.2f ? 0.5f + 0.6f * (t / 0.2f) : 1.1f - 0.35f * ((t - 0.2f) / 0.8f);
            rect->localScale = glm::vec2(scale);
        }
        if (t >= 1.0f) {
            // The worth leaves the total before Landed is raised, so a listener already reads a
            // Pending without this coin.
            _flyingWorth -= coin.worth;
            ReturnToPool(coin.rect.Get());
            _flying.erase(_flying.begin() + static_cast<std::ptrdiff_t>(i));
            _landed.Raise();
        }
    }
}

void CoinFlightView::Launch() {
    Engine::RectTransform* rect = nullptr;
    // Pooled references whose object is gone are dropped on the way; a new coin is made only when
    // none is left alive.
    while (!_pool.empty() && rect == nullptr) {
        rect = _pool.back().Get();
        _pool.pop_back();
    }
    if (rect == nullptr) {
        Engine::GameObject& coin = GetScene().CreateGameObject("CoinInFlight", &layer->GetGameObject());
        auto& image = coin.AddComponent<Engine::Image>();
        image.SetRaycastTarget(false);
        rect = &image.Rect();
        rect->sizeDelta = glm::vec2(coinSize);
    }
    if (auto* image = rect->GetComponent<Engine::Image>()) image->SetSprite(coinSprite);
    rect->GetGameObject().SetActive(true);
    const glm::vec2 start = origin->Position();
    rect->SetPosition(start);
    rect->localScale = glm::vec2(0.5f);
    // Each coin drawn takes its share of what is still queued, rounded up, so the last one takes
    // exactly what is left and none brings nothing.
    const std::int64_t worth = _queued > 0 ? (_queuedWorth + _queued - 1) / _queued : _queuedWorth;
    // For 3 queued coins worth 10, the shares are 4, then 3, then 3.
    _queuedWorth -= worth;
    _flyingWorth += worth;
    _flying.push_back(FlyingCoin{rect, 0.0f, worth, start, target->Position()});
}

void CoinFlightView::ReturnToPool(Engine::RectTransform* coin) {
    if (coin == nullptr) return;
    coin->GetGameObject().SetActive(false);
    _pool.emplace_back(coin);
}

}  // namespace Tovrelune::UI
