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
    float stagger = 0.28f;           // >= 0.02: the usual delay between two departures
    float maxParadeSeconds = 4.0f;   // >= 0.5: beyond it departures come closer together
    float minStagger = 0.06f;        // >= 0.02: the closest two departures get
    float flightSeconds = 0.55f;     // >= 0.1: one coin's flight
    float arcHeight = 90.0f;         // screen pixels at the top of the arc
    float coinSize = 52.0f;          // canvas units

    // Once per coin that lands, or is landed at once by a flush.
    Engine::Event<> Landed;

    // Coins queued plus coins in the air: what the counter does not show yet.
    std::int32_t Pending() const noexcept { return _queued + static_cast<std::int32_t>(_flying.size()); }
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
    std::int32_t _queued = 0;
    float _timer = 0.0f;
    Engine::Subscription _onCoinsEarned;
};

}  // namespace Tovrelune::UI
