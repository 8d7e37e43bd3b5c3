// The balance asset: every number that balances the creature's life. Read, never written, at run time.
#pragma once

#include "core/stats/StatDefinition.h"
#include "core/stats/StatId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrelune::Core::Stats {

// Values marked "points on 100" are on the scale of a full-sized gauge: pass them through
// CreatureState::Scale before they meet a gauge. Field names are the asset's keys, in order.
struct CreatureConfig {
    std::string name = "CreatureConfig";  // the asset's name, used in error messages

    std::vector<StatDefinition> stats;  // list order is the order of every per-gauge loop

    float healthLossPerCriticalStatPerHour = 1.0f;
    float healthRecoveryPerHour = 2.5f;
    float hoursBeforeDeath = 40.0f;  // the rescue window
    float eggLifespanHours = 48.0f;
    float elderAgeHours = 120.0f;
    float maxAgeHours = 144.0f;
    float sleepyEnergyThreshold = 50.0f;  // points on 100
    float nightStartHour = 20.0f;         // local hour
    float wakeHour = 6.0f;                // local hour
    float napMinutes = 3.0f;              // real minutes
    float sleepDecayFactor = 0.3f;
    float sleepFloor = 10.0f;        // points on 100
    float actionFullMargin = 5.0f;   // points on 100
    float prestigePerHour = 100.0f;  // at perfect care; one fill is 100 points
    std::int32_t coinsPerPrestigeFill = 1;
    float prestigeQualityExponent = 2.0f;
    float obedienceAtZeroWisdom = 0.55f;
    float mischiefChancePerHour = 0.22f;
    float mischiefBoredomCeiling = 65.0f;  // points on 100
    float mischiefMinEnergy = 25.0f;       // points on 100
    float mischiefDurationHours = 6.0f;
    float mischiefHygieneCost = 12.0f;   // points on 100
    float mischiefHappinessGain = 6.0f;  // points on 100
    float reliefPerHour = 9.0f;
    float reliefPerMeal = 22.0f;
    float reliefHygieneCost = 18.0f;  // points on 100
    float reliefSleepFactor = 0.25f;
    std::int32_t maxRescues = 2;
    float rescueHealthRestored = 45.0f;
    float rescueStatLift = 1.6f;  // multiple of the critical value
    float careScoreGainPerHealthyHour = 1.0f;
    float careScorePenaltyPerCriticalHour = 2.0f;

    // The first definition of `id` in list order; throws std::out_of_range
    // ("Jauge {id} absente de {name}. Ajoute-la dans l'inspecteur.") when the gauge is missing.
    const StatDefinition& Get(StatId id) const;

    // True and the first definition of `id` in list order, or false and null.
    bool TryGet(StatId id, const StatDefinition*& definition) const;
};

}  // namespace Tovrelune::Core::Stats
