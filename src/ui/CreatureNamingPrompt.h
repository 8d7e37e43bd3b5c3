// Asks for the hatchling's name, pre-filled with a random suggestion so that a hurried player can
// confirm at once. It waits for the title screen and the hatch summary: the player learns whom the
// creature takes after, then names it. An egg that hatched while the player was away is named once
// the absence recap is read.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <string>
#include <vector>

namespace Tovrelune::UI {

class AbsenceRecapView;
class TitleScreenView;

class CreatureNamingPrompt : public Engine::Component, public Gameplay::IOpenView {
public:
    // The names offered by default, in order.
    static std::vector<std::string> DefaultSuggestions();

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameSave> save;  // asked for a save once named
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::InputField> field;  // one line, submitted with Enter
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<TitleScreenView> title;
    Engine::Ref<AbsenceRecapView> recap;  // two stacked panels cannot be read: the recap goes first
    std::vector<std::string> suggestions = DefaultSuggestions();
    // A component implementing Gameplay::IOpenView: the hatch summary, which comes first.
    Engine::Ref<Engine::Component> hatchSummary;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    // Whether the prompt considers itself open.
    bool IsOpen() const override { return _open; }
    // Opens the prompt for a hatched creature without a name, closes it otherwise or while the
    // title screen, the absence recap or the hatch summary is up.
    void Check();
    void Refresh() { Check(); }
    // Names the creature with the field's text, trimmed (a random suggestion when blank).
    void Confirm();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();
    void Close();
    std::string RandomSuggestion() const;
    // A hatched creature without a name, with nothing that comes first on screen.
    bool Wanted() const;

    bool _open = false;
    Engine::Subscription _onChanged;
    Engine::Subscription _onConfirm;
    Engine::Subscription _onSubmit;
    Engine::Subscription _onRecapDismissed;
};

}  // namespace Tovrelune::UI
