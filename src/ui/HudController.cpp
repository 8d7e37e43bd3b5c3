// The HUD's refresh: layout switch, gauges with their trends, prestige band, hatching bar, status
// and coin counter, each compared with what it last showed before anything is written.
#include "ui/HudController.h"

#include "base/Numbers.h"
#include "core/creature/LifeStatus.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/PlayerWallet.h"
#include "ui/CoinFlightView.h"
#include "ui/HudWidgets.h"

#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>

namespace Tovrelune::UI {

using Core::Creature::CreatureState;
using Core::Creature::EvolutionStage;
using Core::Creature::LifeStatus;
using Core::Creature::SimulationReport;
using Core::Stats::StatId;

namespace {

// A step of the bands' fills: a whole bar is 500 steps.
constexpr float BandStep = 0.002f;

// An empty text counts as blank too, since all_of holds on an empty range. The parameter is an
// unsigned char because isspace is undefined for negative values, and the bytes of an accented
// UTF-8 letter are negative where char is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The mood for a need at or below its critical value, and for one up to twice that value.
struct NeedMood {
    const char* atCritical;
    const char* nearCritical;
};

// No stat, or one without wording of its own, falls through to the pair about being ill. Both
// texts are literals, so MoodOf can hand them on as views without anything having to own them.
NeedMood MoodForNeed(std::optional<StatId> stat) {
    if (stat) {
        switch (*stat) {
            case StatId::Satiety: return {"Meurt de faim", "A faim"};
            case StatId::Hygiene: return {"Vraiment sale", "Besoin d’un bain"};
            case StatId::Happiness: return {"N’a plus le moral", "Manque de câlins"};
            case StatId::Energy: return {"Tombe de sommeil", "Manque de sommeil"};
            default: break;
        }
    }
    return {"Malade", "Patraque"};
}

}  // namespace

// Each callback captures this, so its subscription is kept in a member and must be dropped in
// OnDisable. A reference that is empty at this moment is not subscribed to later unless the
// component is enabled again.
void HudController::OnEnable() {
    if (Gameplay::CreatureController* controller = creature.Get()) {
        _onCreatureChanged = controller->Changed.Subscribe([this] { Refresh(); });
    }
    if (Gameplay::GameBootstrap* game = bootstrap.Get()) {
        // Only writes a log line: an absence of 90 minutes reads 1.5 h. It captures nothing and
        // touches no widget; the creature's own change signal is what redraws the HUD.
        _onResumed = game->Resumed.Subscribe(
            [](const Foundations::Clock::OfflineResult& offline, const SimulationReport& report) {
                if (!offline.ShouldShowRecap()) return;
                const double hours = std::chrono::duration<double, std::ratio<3600>>(offline.Elapsed()).count();
                Engine::Log::Info("[HUD] Absence de " + Engine::Format::Fixed(hours, 1) + " h -> sante " +
                                  Engine::Format::Fixed(report.HealthDelta(), 1) + ", stade " +
                                  Core::Creature::ToString(report.StageAfter));
            });
    }
    // The counter shows the balance less the coins in flight, so either a wallet change or a
    // landing can alter it alone; both lead to the same refresh.
    if (Gameplay::PlayerWallet* purse = wallet.Get()) {
        _onWalletChanged = purse->Changed.Subscribe([this] { RefreshCoins(); });
    }
    if (CoinFlightView* flight = coinFlight.Get()) {
        _onCoinLanded = flight->Landed.Subscribe([this] { RefreshCoins(); });
    }
    // Called on its own because Refresh does not touch the counter and returns early while there
    // is no creature.
    RefreshCoins();
    // A HUD enabled after the creature was set up shows it now rather than at the next tick.
    Refresh();
}

// The last shown values are kept, so enabling again rewrites only what changed in the meantime.
void HudController::OnDisable() {
    _onCreatureChanged.Reset();
    _onResumed.Reset();
    _onWalletChanged.Reset();
    _onCoinLanded.Reset();
}

// Builds the lookup once, on the first refresh that finds a configuration; until then each refresh
// tries again and the gauges are left alone.
void HudController::EnsureLookup() {
    if (_lookup) return;
    const Gameplay::CreatureController* controller = creature.Get();
    if (controller == nullptr || !controller->config) return;
    // The lookup is built on the object this member holds, not on the controller's pointer, so the
    // configuration lives as long as the lookup even if the controller lets go of it.
    _lookupConfig = controller->config;
    _lookup.emplace(*_lookupConfig);
}

void HudController::Refresh() {
    Gameplay::CreatureController* controller = creature.Get();
    // There is no state before the creature is set up; every widget then keeps what it shows.
    const CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return;
    EnsureLookup();

    const bool egg = state->stage == EvolutionStage::Egg;
    // The optional starts empty, so the first refresh applies a layout whatever the stage. After
    // that the roots are switched only when the creature enters or leaves the egg stage.
    if (!_eggLayoutShown || *_eggLayoutShown != egg) ApplyLayout(egg);

    if (egg) {
        RefreshIncubation(*state);
    } else {
        RefreshBars(*state);
        RefreshPrestige(*state);
    }
    RefreshStatus(*state);
}

void HudController::ApplyLayout(bool egg) {
    if (Engine::GameObject* stats = statsRoot.Get()) stats->SetActive(!egg);
    if (Engine::GameObject* actions = careActionsRoot.Get()) actions->SetActive(!egg);
    if (Engine::GameObject* hatching = incubationRoot.Get()) hatching->SetActive(egg);
    _eggLayoutShown = egg;
}

void HudController::RefreshBars(const CreatureState& state) {
    if (!_lookup) return;
    // The last step is fetched once for all gauges; each trend is worked out from this same
    // report.
    const SimulationReport* lastStep = creature ? &creature->LastStep() : nullptr;
    for (const Engine::Ref<StatBarView>& bar : bars) {
        StatBarView* view = bar.Get();
        if (view == nullptr) continue;
        const Core::Stats::StatDefinition* definition = _lookup->Item(view->Stat());
        // A gauge whose stat the configuration does not define is skipped and keeps its last look.
        if (definition == nullptr) continue;
        const StatId id = view->Stat();
        view->SetValue(*definition, state.Get(id), state.FullFor(id), state.MaxFor(id), state.CriticalFor(id),
                       TrendOf(*definition, state, lastStep));
    }
}

StatTrend HudController::TrendOf(const Core::Stats::StatDefinition& definition, const CreatureState& state,
                                 const SimulationReport* lastStep) {
    if (lastStep == nullptr) return StatTrend::Steady;
    const double hours = lastStep->SimulatedDuration.count() / 3600.0;
    // Written as a negated test so that a zero duration, and a NaN as well, stops here before the
    // division.
    if (!(hours > 0.0)) return StatTrend::Steady;
    const StatId id = definition.id;
    const double rate = lastStep->Deltas.Get(id) / hours;
    if (rate > TrendDeadZone) return StatTrend::Rising;
    if (rate < -TrendDeadZone) {
        if (id == StatId::Health) return StatTrend::Falling;
        // With a critical value of 20, a need dropping at 45 still shows a steady arrow and one at
        // 40 shows a falling one. A stat that is neither health nor a need can rise but is not
        // shown falling.
        if (definition.isNeed && state.Get(id) <= 2.0f * state.CriticalFor(id)) return StatTrend::Falling;
    }
    return StatTrend::Steady;
}

void HudController::RefreshPrestige(const CreatureState& state) {
    const float progress = std::clamp(state.prestige / 100.0f, 0.0f, 1.0f);
    if (Engine::Image* band = prestigeFill.Get()) {
        // The fill is rounded to its step before the comparison, so a slow drift redraws the band
        // only when it reaches another step. The remembered fill starts at -1, outside the 0 to 1
        // range, which makes the first one count as changed.
        const float shown = HudWidgets::Quantize(progress, BandStep);
        if (!Base::WithinFloatTolerance(shown, _lastPrestigeFill)) {
            band->SetFillAmount(shown);
            _lastPrestigeFill = shown;
        }
    }
    // Rounded down, so that 100 appears only once the band is full: a prestige of 99.6 reads 99.
    const auto percent = static_cast<std::int32_t>(std::floor(progress * 100.0f));
    if (percent != _lastPrestigePercent) {
        _lastPrestigePercent = percent;
        if (Engine::Text* label = prestigeLabel.Get())
            label->SetText("Prestige  " + std::to_string(percent) + "\u202f%");
    }
}

void HudController::RefreshIncubation(const CreatureState& state) {
    if (!evolutionTable) return;
    // The age at which the baby stage starts is taken as the length of the brooding. Half an hour
    // spent in a two-hour egg stage gives 0.25, shown as 25; a length of zero or less counts as
    // complete and avoids the division.
    const float brooding = evolutionTable->MinAgeFor(EvolutionStage::Baby);
    const float progress =
        brooding <= 0.0f ? 1.0f : std::clamp(static_cast<float>(state.stageHours / brooding), 0.0f, 1.0f);
    if (Engine::Image* bar = incubationFill.Get()) {
        // Quantised like the other bands, so a brooding egg does not redraw its bar four times a second.
        const float shown = HudWidgets::Quantize(progress, BandStep);
        if (!Base::WithinFloatTolerance(shown, _lastIncubationFill)) {
            bar->SetFillAmount(shown);
            _lastIncubationFill = shown;
        }
    }
    const auto percent = static_cast<std::int32_t>(std::floor(progress * 100.0f));
    if (percent != _lastIncubationPercent) {
        _lastIncubationPercent = percent;
        if (Engine::Text* label = incubationLabel.Get())
            label->SetText("Éclosion  " + std::to_string(percent) + "\u202f%");  // French sets the sign apart
    }
}

void HudController::RefreshStatus(const CreatureState& state) {
    // Comparing whole tenths keeps the line still between two visible values: 12.34 hours becomes
    // 123 and prints as 12.3, so age alone rewrites the text about every six minutes of the
    // creature's life.
    const std::int64_t ageTenths = static_cast<std::int64_t>(std::nearbyint(state.ageHours * 10.0));
    // Looked at on every refresh, many times a second: only a changed line builds any text.
    const std::string_view mood = MoodOf(state, _lookup ? &*_lookup : nullptr);
    const auto stage = static_cast<std::int32_t>(state.stage);
    if (stage == _lastStage && ageTenths == _lastAgeTenths && state.nickname == _lastNickname && mood == _lastMood) {
        return;
    }
    // Remembered before the label is looked for, so a HUD without a status label also takes the
    // early return next time.
    _lastStage = stage;
    _lastAgeTenths = ageTenths;
    _lastNickname = state.nickname;
    _lastMood = mood;
    Engine::Text* label = statusLabel.Get();
    if (label == nullptr) return;
    // The typed name is shown as typed: it never styles the line it sits in.
    const std::string name =
        IsBlank(state.nickname) ? std::string("Sans nom") : Engine::RichText::Escape(state.nickname);
    // The age is printed from the compared tenths, so text and comparison cannot disagree. The
    // mood comes from the remembered string because a string_view cannot be appended with the plus
    // operator here.
    label->SetText(name + "   ·   " + StageName(state.stage) + "\n<size=" + std::to_string(SecondLineSize) +
                   "><color=#FFFFFFC0>" + Engine::Format::Fixed(static_cast<double>(ageTenths) / 10.0, 1) +
                   " h   ·   " + _lastMood + "</color></size>");
}

// The first matching line wins, so a critical creature that is asleep still reads as critical.
// Every result views a string literal and stays valid after the call.
std::string_view HudController::MoodOf(const CreatureState& state, const Core::Stats::CreatureConfigLookup* lookup) {
    if (state.status == LifeStatus::Gone) return "N’est plus là";
    if (state.status == LifeStatus::Critical) return "Au plus mal";
    if (state.stage == EvolutionStage::Egg) return "En incubation";
    if (state.IsNightSleep()) return "Dort à poings fermés";
    if (state.IsNapping()) return "Fait la sieste";

    // Stays at the maximum when no need qualifies or no lookup exists; both threshold tests below
    // then fail and happiness decides.
    float lowest = std::numeric_limits<float>::max();
    std::optional<StatId> pressing;
    if (lookup != nullptr) {
        for (const StatId id : lookup->TrackedStats()) {
            const Core::Stats::StatDefinition* definition = lookup->Item(id);
            if (definition == nullptr || !definition->isNeed) continue;
            const float criticalValue = state.CriticalFor(id);
            // A critical value of zero or less gives no usable ratio, so that need is left out.
            if (!(criticalValue > 0.0f)) continue;
            // Measured against its own critical value, a need at 30 with a threshold of 25 (1.2)
            // presses more than one at 20 with a threshold of 10 (2.0). On a tie the first tracked
            // stat is kept.
            const float ratio = state.Get(id) / criticalValue;
            if (ratio < lowest) {
                lowest = ratio;
                pressing = id;
            }
        }
    }
    if (lowest <= 1.0f) return MoodForNeed(pressing).atCritical;
    if (lowest <= 2.0f) return MoodForNeed(pressing).nearCritical;

    // The thresholds are on the 100 scale: a small creature's happiness only runs to its capacity.
    const float happiness = state.Get(StatId::Happiness);
    if (happiness >= state.Scale(StatId::Happiness, 92.0f)) return "Aux anges";
    if (happiness >= state.Scale(StatId::Happiness, 78.0f)) return "De bonne humeur";
    return "En pleine forme";
}

std::string HudController::StageName(EvolutionStage stage) {
    switch (stage) {
        case EvolutionStage::Egg: return "Œuf";
        case EvolutionStage::Baby: return "Bébé";
        case EvolutionStage::Child: return "Enfant";
        case EvolutionStage::Teen: return "Ado";
        case EvolutionStage::Adult: return "Adulte";
        case EvolutionStage::Elder: return "Ancienne";
    }
    // A stage without a French name above falls back to this one.
    return Core::Creature::ToString(stage);
}

// With 120 coins in the wallet and 15 in flight the counter shows 105. A missing wallet counts as
// 0, and so does a missing flight view.
void HudController::RefreshCoins() {
    const std::int64_t coins = wallet ? wallet->Coins() : 0;
    const std::int64_t flying = coinFlight ? coinFlight->Pending() : 0;
    // The floor matters when more coins are in flight than the wallet holds: 10 less 15 shows 0,
    // not -5.
    const auto shown = static_cast<std::int32_t>(std::max<std::int64_t>(coins - flying, 0));
    if (shown == _lastCoins) return;
    _lastCoins = shown;
    if (Engine::Text* label = coinLabel.Get()) label->SetText(std::to_string(shown));
}

}  // namespace Tovrelune::UI
