// The recap of an absence: its length in words, then one line per thing that happened.
#include "ui/AbsenceRecapView.h"

#include "foundations/clock/OfflineVerdict.h"
#include "base/Numbers.h"
#include "ui/PanelWidgets.h"

#include <chrono>
#include <vector>

namespace Tovrelune::UI {

namespace {

using Core::Creature::CreatureState;
using Core::Creature::EvolutionStage;
using Core::Creature::LifeStatus;
using Core::Creature::SimulationReport;

}  // namespace

// Listens for the game's resumption, words the absence into a body and a list of events, then
// shows them on a panel until the player dismisses it. The text is built at once from the report
// and the creature's state, while the display may wait for its turn in the prompt order. Whether
// the recap is open is read from the panel itself, so no separate flag has to be kept in step. The
// wording functions are static and depend only on their arguments.
bool AbsenceRecapView::IsOpen() const { return Widgets::IsShown(panel); }

void AbsenceRecapView::OnEnable() {
    if (bootstrap) {
        // The report is passed by address and is read only during the call; nothing keeps the
        // pointer afterwards.
        _onResumed =
            bootstrap->Resumed.Subscribe([this](const Foundations::Clock::OfflineResult& offline,
                                                const SimulationReport& report) { OnResumed(offline, &report); });
    }
    if (dismissButton) _onDismiss = dismissButton->Clicked.Subscribe([this] { Dismiss(); });
    // The panel starts hidden whatever its state in the editor, before the order can ask whether
    // it is open.
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::Recap, [this] { return IsOpen(); });
}

void AbsenceRecapView::OnDisable() {
    _onResumed.Reset();
    _onDismiss.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::Recap);
}

std::string AbsenceRecapView::DurationText(double hours) {
    const float h = static_cast<float>(hours);
    if (h < 1.0f) return std::to_string(Base::RoundHalfToEven(h * 60.0f)) + " minutes";
    if (h < 48.0f) {
        const int n = Base::RoundHalfToEven(h);
        return std::to_string(n) + (n <= 1 ? " heure" : " heures");
    }
    return std::to_string(Base::RoundHalfToEven(h / 24.0f)) + " jours";
}

std::string AbsenceRecapView::ElapsedSentence(double hours) {
    const std::string duration = DurationText(hours);
    // The agreement is read from the end of the text, so these endings must match the units
    // DurationText writes. " heure" does not match the plural " heures", which falls through with
    // the minutes to the feminine plural.
    if (duration.ends_with(" jours")) return duration + " se sont écoulés.";
    if (duration.ends_with(" heure")) return duration + " s’est écoulée.";
    return duration + " se sont écoulées.";
}

std::string AbsenceRecapView::BodyText(const Foundations::Clock::OfflineResult& offline, const CreatureState& state) {
    using Hours = std::chrono::duration<double, std::ratio<3600>>;
    const double counted = Hours(offline.Elapsed()).count();
    std::string body;
    // An untrusted absence gives both lengths: with 36 hours away and 4 counted, "36 heures se
    // sont écoulées." comes first, then "4 heures" as the part counted. Other verdicts give the
    // counted time alone.
    if (offline.Verdict() == Foundations::Clock::OfflineVerdict::Untrusted) {
        // The whole absence, then how much of it the creature lived and why: without the first
        // line the player reads four hours for a day and a half away.
        body = ElapsedSentence(Hours(offline.RawElapsed()).count()) + "\nLe jeu n’en a compté que " +
               DurationText(counted) + "\u00a0: il n’a pas pu vérifier l’heure en ligne.";
    } else {
        body = ElapsedSentence(counted);
    }
    if (offline.Verdict() == Foundations::Clock::OfflineVerdict::Capped) {
        body += "\n(le temps ne compte que jusqu’à un certain point)";
    }
    body += "\n\n";
    if (state.stage == EvolutionStage::Egg) {
        body += "L’œuf couve toujours.";
    } else {
        body += Widgets::NameOrElle(state.nickname) + (state.asleep ? " dort encore." : " t’attendait.");
    }
    return body;
}

// Without a report, only the line drawn from the creature's state can appear.
std::string AbsenceRecapView::DetailText(const SimulationReport* report, const CreatureState& state) {
    std::vector<std::string> lines;
    if (report != nullptr) {
        if (report->PrestigeFills > 0) {
            lines.push_back("· " + std::to_string(report->PrestigeFills) +
                            (report->PrestigeFills == 1 ? " pièce gagnée" : " pièces gagnées"));
        }
        if (report->MischiefStarted) lines.emplace_back("· Elle a fait une bêtise");
        if (report->ReliefHappened) lines.emplace_back("· Un petit accident");
        if (report->WokeUp) lines.emplace_back("· Elle s’est réveillée");
        if (report->GrewOld) lines.emplace_back("· Elle est devenue Ancienne");
        const float health = report->HealthDelta();
        // Changes smaller than one point either way are left out, so a line never announces 0. The
        // sign is dropped because the words carry the direction: -2.4 reads "en baisse de 2".
        if (health <= -1.0f) lines.push_back("· Santé en baisse de " + std::to_string(Base::RoundHalfToEven(-health)));
        if (health >= 1.0f) lines.push_back("· Santé remontée de " + std::to_string(Base::RoundHalfToEven(health)));
        if (report->EvolutionDue) {
            // The egg is masculine in French and the hatched creature feminine, hence two
            // wordings.
            lines.emplace_back(state.stage == EvolutionStage::Egg ? "· Il est prêt à éclore"
                                                                  : "· Elle est prête à grandir");
        }
    }
    // Taken from the present state rather than the report, so it also appears when nothing was
    // reported.
    if (state.status == LifeStatus::Critical) lines.emplace_back("· Elle a besoin de toi maintenant");
    if (lines.empty()) return "Rien de particulier. Tout va bien.";
    std::string detail;
    for (const std::string& line : lines) {
        // The break goes before each line except the first, leaving none at the end.
        if (!detail.empty()) detail += '\n';
        detail += line;
    }
    return detail;
}

void AbsenceRecapView::OnResumed(const Foundations::Clock::OfflineResult& offline, const SimulationReport* report) {
    if (!panel || !offline.ShouldShowRecap() || !creature) return;
    const CreatureState* state = creature->State();
    // A creature that is gone gets no recap, nor does a controller that has no state to describe.
    if (state == nullptr || state->status == LifeStatus::Gone) return;
    // Worded now, about the absence just measured, even when it waits for its turn.
    std::string body = BodyText(offline, *state);
    std::string detail = DetailText(report, *state);
    // The closure owns both texts, because it may run after this call has returned and its locals
    // are gone.
    auto show = [this, body = std::move(body), detail = std::move(detail)] {
        Widgets::Write(headlineLabel, "Pendant ton absence");
        Widgets::Write(bodyLabel, body);
        Widgets::Write(detailLabel, detail);
        Widgets::Write(dismissLabel, "Me voilà");
        Widgets::Show(panel, true);
        return true;
    };
    if (order) {
        order->Request(Gameplay::PromptTurn::Recap, std::move(show));
    } else {
        show();
    }
}

void AbsenceRecapView::Dismiss() {
    // Read before hiding, since IsOpen looks at the panel and would be false afterwards.
    // Dismissing a closed recap therefore raises no event.
    const bool wasOpen = IsOpen();
    Widgets::Show(panel, false);
    if (wasOpen) _dismissed.Raise();
}

}  // namespace Tovrelune::UI
