// A short deck of cards that explains the game once per save (and again on request from the
// options), shown only when no naming prompt or discovery card would be covered.
#pragma once

#include "gameplay/GameBootstrap.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/IOpenView.h"

#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Tovrelune::UI {

class CreatureNamingPrompt;

class TutorialView : public Engine::Component, public Gameplay::IOpenView {
public:
    // One card of the deck: a title and a body of several lines.
    struct Card {
        std::string title;
        std::string body;
    };

    // The deck the game ships with, in order.
    static std::vector<Card> DefaultCards();
    static Card HatchedFirstCard();

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;  // holds the persisted flag
    Engine::Ref<Gameplay::GameSave> save;            // asked for a save once it is done
    Engine::Ref<Engine::Text> titleLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Text> progressLabel;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Text> nextLabel;
    Engine::Ref<Engine::Button> skipButton;
    std::vector<Card> cards = DefaultCards();
    // Shown instead of the first card when the deck is replayed after the egg has hatched: the
    // egg's card would speak of what is no longer there.
    Card hatchedFirstCard = HatchedFirstCard();
    // Whether the egg has hatched; none: the deck is shown as it stands.
    Engine::Ref<Gameplay::CreatureController> creature;
    // The tutorial waits while it is open: two stacked panels cannot be read.
    Engine::Ref<CreatureNamingPrompt> naming;
    // A component implementing Gameplay::IOpenView (the form discovery card): a discovery already
    // on screen goes first.
    Engine::Ref<Engine::Component> discovery;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    // The card about the HUD's buttons, counting and naming the ones given (their captions, in
    // order); captions it does not know are counted but not explained.
    static Card ButtonsCard(const std::vector<std::string>& captions);

    bool IsOpen() const override;
    // Marks the tutorial due unless the deck is empty or the save says it was done.
    void BeginIfNeeded();
    // Shows the deck from the first card at once, whatever the save says.
    void Replay();
    // The options' replay: the deck from its first card, whatever the saved progress, as soon as it
    // is its turn (at once when the screen is free, otherwise after the title, the prompts before it
    // and any card on screen).
    void RequestReplay();
    // Next card, or finishes on the last one.
    void Next();
    // Hides the deck and records in the save that it was done.
    void Finish();

    bool IsPending() const noexcept { return _pending; }
    int CardIndex() const noexcept { return _index; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Shows the due deck if nothing it must wait for is on screen, else asks the order for its turn.
    void ShowWhenFree();
    void Refresh();

    int _index = 0;
    bool _pending = false;
    Engine::Subscription _onNext;
    Engine::Subscription _onSkip;
};

}  // namespace Tovrelune::UI
