// The coins paid by the prestige gauge fly one by one, in an arc, from the coin at the end of the
// prestige band to the coin of the counter; the counter goes up as each one lands. The whole parade
// lasts about the same time whatever the number of coins. Times are real seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {
class EconomyService;
}

namespace Tovrelune::UI {

class CoinFlightView : public Engine::Component {
public:
    // Editor-set. Without origin, target, layer or picture the coins land at once, unanimated.
    Engine::Ref<Gameplay::EconomyService> economy;  // its CoinsEarned feeds the parade
    Engine::Ref<Engine::RectTransform> origin;      // the coin of the prestige band
    Engine::Ref<Engine::RectTransform> target;      // the coin of the counter
    Engine::Ref<Engine::RectTransform> layer;       // parent of the flying coins, drawn above the HUD
    std::shared_ptr<Engine::Sprite> coinSprite;
    float stagger = 0.28f;          // >= 0.02: the usual delay between two departures
    float maxParadeSeconds = 4.0f;  // >= 0.5: beyond it departures come closer together
    float minStagger = 0.06f;       // >= 0.02: the closest two departures get
    float flightSeconds = 0.55f;    // >= 0.1: one coin's flight
    float arcHeight = 90.0f;        // screen pixels at the top of the arc
    float coinSize = 52.0f;         // canvas units
    // >= 1: the most coins drawn for the payments still to land; beyond it each coin drawn carries
    // several, so a huge payment makes a parade of the usual length (the wallet has it all at once).
    std::int32_t maxCoins = 100;

    // Once per coin drawn that lands, or is landed at once by a flush.
    Engine::Event<> Landed{_landed};

    // The coins earned that are queued or in the air: what the counter does not show yet (at most
    // the largest 32-bit value).
    std::int32_t Pending() const noexcept;
    // The coins drawn: queued, and in the air. Never more than maxCoins between them, save the one
    // coin a payment always gets.
    std::int32_t Queued() const noexcept { return _queued; }
    std::int32_t InFlight() const noexcept { return static_cast<std::int32_t>(_flying.size()); }

    // Queues `count` coins (nothing for 0 or less); lands them at once when the parade cannot be drawn.
    void Enqueue(std::int32_t count);

    void OnEnable() override;
    // Lands every pending coin at once, so the counter is right even if the HUD goes away mid-parade.
    void OnDisable() override;
    void Update() override;

private:
    struct FlyingCoin {
        Engine::Ref<Engine::RectTransform> rect;
        float elapsed = 0.0f;
        std::int64_t worth = 1;  // coins earned that this one brings to the counter
        glm::vec2 start{0.0f};
        glm::vec2 end{0.0f};
    };

    bool CanAnimate() const;
    void Launch();
    void Advance(float dt);
    // Hides the coin and keeps it for the next parade.
    void ReturnToPool(Engine::RectTransform* coin);
    float NextDelay() const;

    std::vector<FlyingCoin> _flying;
    std::vector<Engine::Ref<Engine::RectTransform>> _pool;
    // Raises Landed for `coins` coins drawn, at most maxCoins times: the counter only needs to hear it.
    void LandAtOnce(std::int64_t coins);
    std::int32_t Cap() const noexcept { return std::max<std::int32_t>(maxCoins, 1); }

    std::int32_t _queued = 0;       // coins drawn, waiting to leave
    std::int64_t _queuedWorth = 0;  // coins earned that they bring, never fewer than _queued
    std::int64_t _flyingWorth = 0;  // coins earned that the coins in the air bring
    float _timer = 0.0f;
    Engine::Subscription _onCoinsEarned;

    Engine::Signal<> _landed;
};

}  // namespace Tovrelune::UI
