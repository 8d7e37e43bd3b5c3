// Shown once after a hatch worth telling, before the name is asked: whom the hatchling takes after
// and what the brooding changed, as a table of four columns (trait, inherited, brooding, result)
// and one sentence about the brooding.
#pragma once

#include "core/creature/BroodOutcome.h"
#include "core/creature/Genetics.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace Tovrelune::UI {

class CreatureNamingPrompt;

class HatchSummaryView : public Engine::Component, public Gameplay::IOpenView {
public:
    // How far an inherited trait must lie from its neutral value to be worth a row.
    static constexpr float Threshold = 0.03f;

    struct Row {
        std::string Name;
        float Before = 0.0f;
        float After = 0.0f;
        float Neutral = 0.0f;
        std::string Unit;
    };

    // The four columns and the brooding sentence, as the panel writes them.
    struct Table {
        std::string traits;
        std::string inherited;
        std::string brooding;
        std::string result;
        int count = 0;
        std::string sentence;
    };

    static std::string Headline(int generation);
    static std::string Body(int generation);
    // Wisdom, vigour, reserves and size; from the brood record when it was recorded, else both
    // values from the genes.
    static std::array<Row, 4> Rows(const Core::Creature::Genetics& genes, const Core::Creature::BroodOutcome* couvee);
    static Table BuildTable(const Core::Creature::Genetics& genes, const Core::Creature::BroodOutcome* couvee);

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<CreatureNamingPrompt> naming;  // asked again once the summary is dismissed
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::GameObject> tableRoot;  // hidden when there is nothing to count
    Engine::Ref<Engine::Text> inheritedHeader;
    Engine::Ref<Engine::Text> traitColumn;
    Engine::Ref<Engine::Text> inheritedColumn;
    Engine::Ref<Engine::Text> broodColumn;
    Engine::Ref<Engine::Text> resultColumn;
    Engine::Ref<Engine::Text> broodLabel;
    Engine::Ref<Engine::Button> dismissButton;
    Engine::Ref<Engine::Text> dismissLabel;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    bool IsOpen() const override;
    // Opens once a hatched creature is current and a summary is pending.
    void Refresh();
    void Dismiss();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Wanted() const;
    void Show();

    Engine::Subscription _onChanged;
    Engine::Subscription _onDismiss;
};

}  // namespace Tovrelune::UI
