// A tap on the gauges explains them: why a full gauge may stop short of 100 (the creature's
// capacity, a trait of its birth) and what the orange prestige band under them pays.
#pragma once

#include "gameplay/CreatureController.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tovrelune::UI {

class HudPanel;

// On the gauges' container, with the button that covers them.
class GaugeHelp : public Engine::Component {
public:
    // Editor-set; when it wakes, an empty `button` is taken from this object and an empty `panel`
    // is the scene's first HudPanel.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<HudPanel> panel;
    Engine::Ref<Gameplay::CreatureController> creature;

    static constexpr const char* Title = "Les jauges";

    // The explanation for this creature: its full gauge on its own numbers, and what a filled
    // prestige band pays (`coinsPerFill`). Without a creature, in general words.
    static std::string Explanation(const Core::Creature::CreatureState* state, int coinsPerFill);

    // Opens the panel with the explanation for the creature as it is now.
    void Explain();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onClick;
};

}  // namespace Tovrelune::UI
