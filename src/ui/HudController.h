// The always-visible head-up display: keeps the gauges, the prestige band, the hatching bar (shown
// instead of the gauges while the creature is an egg), the two-line status and the coin counter in
// step with the creature and the wallet. Every widget is written only when what it shows changes,
// so a steady HUD rebuilds no text.
#pragma once

#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/SimulationReport.h"
#include "core/stats/CreatureConfig.h"
#include "core/stats/CreatureConfigLookup.h"
#include "core/stats/StatDefinition.h"
#include "core/stats/StatId.h"
#include "ui/StatBarView.h"
#include "ui/StatTrend.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {
class CreatureController;
class GameBootstrap;
class PlayerWallet;
}  // namespace Tovrelune::Gameplay

namespace Tovrelune::UI {

class CoinFlightView;

class HudController : public Engine::Component {
public:
    // Points per hour below which a gauge counts as still.
    static constexpr float TrendDeadZone = 0.05f;
    // Text size of the status's second line.
    static constexpr int SecondLineSize = 22;

    // Editor-set; every reference and widget is optional (a missing one is skipped).
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Gameplay::PlayerWallet> wallet;
    Engine::Ref<CoinFlightView> coinFlight;
    std::vector<Engine::Ref<StatBarView>> bars;
    Engine::Ref<Engine::Text> statusLabel;
    Engine::Ref<Engine::Text> coinLabel;
    Engine::Ref<Engine::Text> prestigeLabel;
    Engine::Ref<Engine::Text> incubationLabel;
    Engine::Ref<Engine::Image> prestigeFill;
    Engine::Ref<Engine::Image> incubationFill;
    Engine::Ref<Engine::GameObject> statsRoot;                             // the gauges: hidden while an egg
    Engine::Ref<Engine::GameObject> incubationRoot;                        // the hatching bar: only while an egg
    Engine::Ref<Engine::GameObject> careActionsRoot;                       // the care buttons: hidden while an egg
    std::shared_ptr<const Core::Creature::EvolutionTable> evolutionTable;  // for the hatching progress

    // Follows the controller, the bootstrap's resume, the wallet and the landing coins while
    // enabled; shows the coin counter (and the creature, when there is one) at once.
    void OnEnable() override;
    void OnDisable() override;

    // Brings every widget up to date with the creature (the controller's Changed does this).
    void Refresh();
    // The wallet's balance less the coins still flying, floored at 0.
    void RefreshCoins();

    // The arrow a gauge deserves after `lastStep` (null: no step yet). A need only shows a falling
    // arrow once it is down to twice its critical value; health always does.
    static StatTrend TrendOf(const Core::Stats::StatDefinition& definition, const Core::Creature::CreatureState& state,
                             const Core::Creature::SimulationReport* lastStep);
    // The mood line of the status: distress first, then sleep, then the most pressing need, then happiness.
    static std::string_view MoodOf(const Core::Creature::CreatureState& state,
                                   const Core::Stats::CreatureConfigLookup* lookup);
    // "Œuf", "Bébé"... or the enumeration's own name for any other value.
    static std::string StageName(Core::Creature::EvolutionStage stage);

private:
    void EnsureLookup();
    void ApplyLayout(bool egg);
    void RefreshBars(const Core::Creature::CreatureState& state);
    void RefreshPrestige(const Core::Creature::CreatureState& state);
    void RefreshIncubation(const Core::Creature::CreatureState& state);
    void RefreshStatus(const Core::Creature::CreatureState& state);

    static constexpr std::int32_t NoneShown = std::numeric_limits<std::int32_t>::min();

    std::shared_ptr<const Core::Stats::CreatureConfig> _lookupConfig;  // kept alive for the lookup
    std::optional<Core::Stats::CreatureConfigLookup> _lookup;

    std::int32_t _lastStage = -1;
    std::int64_t _lastAgeTenths = NoneShown;
    std::int32_t _lastCoins = NoneShown;
    std::int32_t _lastPrestigePercent = NoneShown;
    std::int32_t _lastIncubationPercent = NoneShown;
    std::string _lastNickname;
    std::string _lastMood;
    float _lastPrestigeFill = -1.0f;
    float _lastIncubationFill = -1.0f;
    std::optional<bool> _eggLayoutShown;

    Engine::Subscription _onCreatureChanged;
    Engine::Subscription _onResumed;
    Engine::Subscription _onWalletChanged;
    Engine::Subscription _onCoinLanded;
};

}  // namespace Tovrelune::UI
