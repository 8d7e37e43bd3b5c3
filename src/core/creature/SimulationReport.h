// Everything that happened during one simulation run, read by the economy, the room, the HUD and the recap.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "core/stats/StatId.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace Tovrelune::Core::Creature {

// A plain object meant to be reused: Reset keeps its storage, so a live tick allocates nothing.
class SimulationReport {
public:
    // Net change of each gauge over the run, in fixed slots; a gauge with no entry changed by 0.
    class StatDeltas {
    public:
        // True when the run recorded a change (possibly 0) for the gauge.
        bool Contains(Stats::StatId id) const { return Stats::IsValid(id) && _recorded[Stats::Index(id)]; }
        // The recorded change, or 0 without an entry.
        float Get(Stats::StatId id) const { return Contains(id) ? _values[Stats::Index(id)] : 0.0f; }
        // True and the change when there is an entry; false and 0 otherwise.
        bool TryGetValue(Stats::StatId id, float& delta) const {
            delta = Get(id);
            return Contains(id);
        }
        // Number of gauges with an entry.
        int Count() const;
        // Adds to the gauge's entry, created at 0 (ignored for a number outside the six gauges).
        void Add(Stats::StatId id, float delta) {
            if (!Stats::IsValid(id)) return;
            const std::size_t slot = Stats::Index(id);
            _values[slot] = (_recorded[slot] ? _values[slot] : 0.0f) + delta;
            _recorded[slot] = true;
        }
        void Clear();

    private:
        std::array<float, Stats::StatCount> _values{};
        std::array<bool, Stats::StatCount> _recorded{};
    };

    std::chrono::duration<double> SimulatedDuration{0.0};  // the span the run was asked to cover
    StatDeltas Deltas;
    bool WentCritical = false;  // health reached 0 while the creature was Alive
    bool Evolved = false;       // the stage changed (only ageing into Elder does this)
    EvolutionStage StageBefore = EvolutionStage::Egg;
    EvolutionStage StageAfter = EvolutionStage::Egg;
    bool EvolutionDue = false;                       // the evolution table allows the next stage now
    EvolutionStage NextStage = EvolutionStage::Egg;  // valid when due
    std::string NextFormId;                          // valid when due; empty otherwise
    bool Died = false;                               // became Gone: neglect, lost egg or old age
    bool GrewOld = false;                            // became Elder
    bool DiedOfOldAge = false;
    std::int32_t PrestigeFills = 0;  // times the prestige gauge passed 100
    bool MischiefStarted = false;
    bool ReliefHappened = false;  // an accident: relief reached 100
    bool WokeUp = false;

    // Adds delta to the gauge's entry.
    void Record(Stats::StatId id, float delta) { Deltas.Add(id, delta); }
    // Empties the deltas and returns every other field to zero, false, Egg or empty.
    void Reset();
    // The health entry, or 0.
    float HealthDelta() const { return Deltas.Get(Stats::StatId::Health); }
};

}  // namespace Tovrelune::Core::Creature
