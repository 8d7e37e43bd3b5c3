// When an evolution is due, asks whether the creature takes the look of its new stage. It grows
// in every case; declining keeps the face the player knows.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "gameplay/services/IEvolutionPrompt.h"
#include "gameplay/services/IOpenView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Tovrelune::UI {

class EvolutionPromptView : public Engine::Component, public Gameplay::IEvolutionPrompt, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Text> acceptLabel;
    Engine::Ref<Engine::Button> declineButton;
    Engine::Ref<Engine::Text> declineLabel;

    bool IsOpen() const override;

    // Shows the question about `nickname` growing into `next`; `answer` is called once, with true
    // when the player accepts the new look, false when the former look stays.
    void Ask(const std::string& nickname, Core::Creature::EvolutionStage next,
             std::function<void(bool)> answer) override;
    void Accept() { Answer(true); }
    void Decline() { Answer(false); }

    // "un bébé", "un enfant", "un ado", "adulte", "ancienne", else "grande".
    static std::string StageName(Core::Creature::EvolutionStage next);
    static std::string BodyText(const std::string& nickname, Core::Creature::EvolutionStage next);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Answer(bool changeAppearance);

    std::function<void(bool)> _answer;
    Engine::Subscription _onAccept;
    Engine::Subscription _onDecline;
};

}  // namespace Tovrelune::UI
