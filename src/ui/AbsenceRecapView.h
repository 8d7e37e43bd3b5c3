// After a return to the game, tells how long the player was away and what happened meanwhile.
#pragma once

#include "foundations/clock/OfflineResult.h"
#include "core/creature/CreatureState.h"
#include "core/creature/SimulationReport.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tovrelune::UI {

class AbsenceRecapView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Text> detailLabel;
    Engine::Ref<Engine::Button> dismissButton;
    Engine::Ref<Engine::Text> dismissLabel;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    bool IsOpen() const override;
    // Raised when the player dismisses the recap: the prompts that waited behind it may come.
    Engine::Event<> Dismissed{_dismissed};

    // Opens the recap for an absence of at least ten minutes of a creature still there.
    void OnResumed(const Foundations::Clock::OfflineResult& offline, const Core::Creature::SimulationReport* report);
    void Dismiss();

    // "30 minutes", "1 heure", "2 heures", "2 jours": the absence as the recap words it.
    static std::string DurationText(double hours);
    // The duration as a sentence, its verb agreeing: "1 heure s'est écoulée.", "2 jours se sont écoulés.".
    static std::string ElapsedSentence(double hours);
    // The recap's body: how long, whether and why only part of it counted, and where the creature is.
    static std::string BodyText(const Foundations::Clock::OfflineResult& offline,
                                const Core::Creature::CreatureState& state);
    // The event lines joined by line breaks, or the all-is-well line when there are none.
    static std::string DetailText(const Core::Creature::SimulationReport* report,
                                  const Core::Creature::CreatureState& state);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onResumed;
    Engine::Subscription _onDismiss;

    Engine::Signal<> _dismissed;
};

}  // namespace Tovrelune::UI
