// The hatch summary: when it opens, and how its table is counted.
#include "ui/HatchSummaryView.h"

#include "ui/CreatureNamingPrompt.h"
#include "ui/PanelWidgets.h"

#include <cmath>
#include <cstdlib>

namespace Tovrelune::UI {

// Generation 2 gives "Génération 2", 1 the heiress, and 0 or less the first creature. Body and the
// header written by Show split at the same point, above 0.
std::string HatchSummaryView::Headline(int generation) {
    if (generation > 1) return "Génération " + std::to_string(generation);
    if (generation == 1) return "Une héritière";
    return "Ta première créature";
}

std::string HatchSummaryView::Body(int generation) {
    return generation > 0 ? "Elle tient de celle qui l’a précédée, et de la façon dont tu l’as couvée."
                          : "Elle ne tient de personne. Ce qu’elle a de particulier, tu le lui as donné en la couvant.";
}

std::array<HatchSummaryView::Row, 4> HatchSummaryView::Rows(const Core::Creature::Genetics& genes,
                                                            const Core::Creature::BroodOutcome* couvee) {
    // A null or unrecorded brood makes each row's two values the same gene, so the table then
    // shows no change, only traits far enough from neutral.
    const bool recorded = couvee != nullptr && couvee->recorded;
    const auto pick = [&](float brood, float gene) { return recorded ? brood : gene; };
    // Both arguments of `pick` are evaluated before it chooses, so each read of `couvee` needs its
    // own null test. Neutral is 1.0 for every trait but the reserves, where it is 0.5.
    return {{
        {"Esprit", pick(couvee ? couvee->wisdomBefore : 0.0f, genes.wisdom),
         pick(couvee ? couvee->wisdomAfter : 0.0f, genes.wisdom), 1.0f, " %"},
        {"Constitution", pick(couvee ? couvee->vigorBefore : 0.0f, genes.vigor),
         pick(couvee ? couvee->vigorAfter : 0.0f, genes.vigor), 1.0f, " %"},
        {"Réserves", pick(couvee ? couvee->capacityBefore : 0.0f, genes.capacity),
         pick(couvee ? couvee->capacityAfter : 0.0f, genes.capacity), 0.5f, " %"},
        {"Taille", pick(couvee ? couvee->sizeBefore : 0.0f, genes.size),
         pick(couvee ? couvee->sizeAfter : 0.0f, genes.size), 1.0f, " %"},
    }};
}

HatchSummaryView::Table HatchSummaryView::BuildTable(const Core::Creature::Genetics& genes,
                                                     const Core::Creature::BroodOutcome* couvee) {
    Table table;
    for (const Row& row : Rows(genes, couvee)) {
        // Single precision, halves to even (the default rounding mode).
        const int before = static_cast<int>(std::nearbyint(row.Before * 100.0f));
        // Both values become whole percents before they are compared, so a change too small to
        // alter the printed number counts as none.
        const int after = static_cast<int>(std::nearbyint(row.After * 100.0f));
        // A trait written 0.03 from neutral is 0.03 away, whatever single precision makes of 1.03.
        const bool inherited = std::fabs(row.Before - row.Neutral) >= Threshold - 1e-6f;
        // A row needs a notable inheritance or a visible change: 1.01 staying 1.01 is left out,
        // 1.01 becoming 1.04 shows "+3", and 1.05 staying 1.05 shows a dash.
        if (!inherited && before == after) continue;
        // The break goes into all four columns together, before each row but the first, so the nth
        // line of every column belongs to the same trait and none ends with an empty line.
        if (table.count > 0) {
            table.traits += '\n';
            table.inherited += '\n';
            table.brooding += '\n';
            table.result += '\n';
        }
        table.traits += row.Name;
        table.inherited += std::to_string(before) + row.Unit;
        table.result += std::to_string(after) + row.Unit;
        if (before == after) {
            table.brooding += "—";
        } else {
            // The difference is taken between the rounded percents, so the printed row adds up:
            // 104 % and 98 % give "−6". The sign is written apart, hence the absolute value.
            table.brooding += (after > before ? "+" : "−") + std::to_string(std::abs(after - before));
        }
        ++table.count;
    }
    // The null test comes before Describe, which is called only when a record was passed and the
    // table has at least one row.
    table.sentence = table.count == 0 || couvee == nullptr ? "Rien de remarquable, cette fois." : couvee->Describe();
    return table;
}

bool HatchSummaryView::IsOpen() const { return Widgets::IsShown(panel); }

void HatchSummaryView::OnEnable() {
    if (creature) _onChanged = creature->Changed.Subscribe([this] { Refresh(); });
    if (dismissButton) _onDismiss = dismissButton->Clicked.Subscribe([this] { Dismiss(); });
    // The panel starts hidden whatever the scene left it as, before the order is given the means
    // to ask whether it is open.
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::HatchSummary, [this] { return IsOpen(); });
}

void HatchSummaryView::OnDisable() {
    // What OnEnable registered captures `this`, so the subscriptions and the place in the order
    // are both given up here.
    _onChanged.Reset();
    _onDismiss.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::HatchSummary);
}

bool HatchSummaryView::Wanted() const {
    // A missing panel, bootstrap or creature means the summary is not wanted, and so does a
    // creature that is still an egg. Refresh and Show rely on these tests.
    if (!panel || !bootstrap || !bootstrap->PendingHatchSummary() || !creature) return false;
    const Core::Creature::CreatureState* state = creature->State();
    return state != nullptr && state->stage != Core::Creature::EvolutionStage::Egg;
}

void HatchSummaryView::Refresh() {
    if (IsOpen()) return;  // once open its texts do not change
    if (!Wanted()) {
        // An earlier request may still be waiting for its turn; it is taken back once the summary
        // is no longer wanted.
        if (order) order->Withdraw(Gameplay::PromptTurn::HatchSummary);
        return;
    }
    if (!order) {
        Show();
        return;
    }
    // The turn may come later than the request, so the conditions are tested again then; the
    // result tells the order whether the panel really opened.
    order->Request(Gameplay::PromptTurn::HatchSummary, [this] {
        if (IsOpen() || !Wanted()) return false;
        Show();
        return true;
    });
}

// Reads `creature` and its state without testing them: call it only right after Wanted has
// returned true, as both callers do.
void HatchSummaryView::Show() {
    const Core::Creature::CreatureState* state = creature->State();
    const int generation = state->genetics.generation;
    Widgets::Write(headlineLabel, Headline(generation));
    Widgets::Write(bodyLabel, Body(generation));
    Widgets::Write(inheritedHeader, generation > 0 ? "Mère" : "Départ");
    // The record's address is never null here, so whether the brood or the genes fill the rows
    // rests on its `recorded` flag alone.
    const Table table = BuildTable(state->genetics, &state->brood);
    Widgets::Write(traitColumn, table.traits);
    Widgets::Write(inheritedColumn, table.inherited);
    Widgets::Write(broodColumn, table.brooding);
    Widgets::Write(resultColumn, table.result);
    Widgets::Show(tableRoot, table.count > 0);
    Widgets::Write(broodLabel, table.sentence);
    Widgets::Write(dismissLabel, "Enchanté\u202f!");
    Widgets::Show(panel, true);
    // Whichever heard the hatching first, the name waits behind the summary.
    if (naming) naming->Check();
}

// The pending flag must be cleared, or the creature's next change would open the summary again
// through Refresh. Naming is asked last, when the panel is already hidden and nothing is pending.
void HatchSummaryView::Dismiss() {
    Widgets::Show(panel, false);
    if (bootstrap) bootstrap->SetPendingHatchSummary(false);
    if (naming) naming->Check();
}

}  // namespace Tovrelune::UI
