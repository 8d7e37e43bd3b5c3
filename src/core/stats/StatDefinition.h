// One gauge's balance: where it starts, how fast it falls, when it is in distress and how high it goes.
#pragma once

#include "core/stats/StatId.h"

#include <string>

namespace Tovrelune::Core::Stats {

// One entry of the balance asset; fields are the asset's keys, in order.
struct StatDefinition {
    StatId id = StatId::Satiety;
    std::string displayName = "Faim";  // shown beside the gauge's bar
    float startValue = 80.0f;          // 0..100, before capacity scaling
    float decayPerHour = 6.0f;         // >= 0, points lost per real hour while awake
    float criticalThreshold = 20.0f;   // 0..100; at or below it (after scaling) a need erodes health
    float maxValue = 100.0f;           // >= 100; above 100 the bar shows full while the value still exists
    bool isNeed = true;                // false for a progression gauge such as Wisdom
};

}  // namespace Tovrelune::Core::Stats
