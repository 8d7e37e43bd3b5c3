// One change to one gauge, carried by care actions and shop items.
#pragma once

#include "core/stats/StatId.h"

namespace Tovrelune::Gameplay {

// Part of the care-action and shop-item assets; fields are the assets' keys, in order.
struct StatEffect {
    Core::Stats::StatId stat = Core::Stats::StatId::Satiety;  // the gauge changed
    float amount = 0.0f;  // points on 100 (scaled by the creature's capacity); negative is a cost

    friend bool operator==(const StatEffect&, const StatEffect&) = default;
};

}  // namespace Tovrelune::Gameplay
