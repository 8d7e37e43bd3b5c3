// Turning prestige fills into coins.
#include "gameplay/services/EconomyService.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/EconomySounds.h"
#include "gameplay/services/PlayerWallet.h"

#include <algorithm>
#include <limits>

namespace Tovrelune::Gameplay {

void EconomyService::OnEnable() {
    if (CreatureController* controller = creature.Get()) {
        _onTicked =
            controller->Ticked.Subscribe([this](const Core::Creature::SimulationReport& report) { OnTicked(report); });
    }
}

void EconomyService::OnDisable() { _onTicked.Reset(); }

void EconomyService::OnTicked(const Core::Creature::SimulationReport& report) {
    PlayerWallet* purse = wallet.Get();
    const CreatureController* controller = creature.Get();
    if (report.PrestigeFills <= 0 || purse == nullptr || controller == nullptr) return;
    const Core::Stats::CreatureConfig* config = controller->Config();
    if (config == nullptr) return;
    // Widened before multiplying so that a long absence cannot overflow: 100,000 fills at 50,000
    // coins make 5,000,000,000, which the next step caps at 2,147,483,647.
    const std::int64_t product = static_cast<std::int64_t>(report.PrestigeFills) * config->coinsPerPrestigeFill;
    const auto amount =
        static_cast<std::int32_t>(std::min<std::int64_t>(product, std::numeric_limits<std::int32_t>::max()));
    // With a rate of 0 the tick ends here, without event, payment or sound.
    if (amount <= 0) return;
    // Keep this ahead of Add: with 10 coins held and 6 earned, a listener still reads 10 and can
    // animate the gain from there.
    _coinsEarned.Raise(amount);
    purse->Add(amount);
    if (EconomySounds* cue = sounds.Get()) cue->Cue(EconomySound::CoinGain);
}

}  // namespace Tovrelune::Gameplay
