// The end of a life lost to neglect. While the creature can still be rescued, the card offers the
// rescue video beside a way to let it go; once no rescue remains, or the player lets it go, it says
// farewell (its name, how long it lived, that it lacked care, gently) and offers a new basic egg,
// the album, the stored eggs, the coins and the provisions kept. A creature gone of old age, or an
// egg that waited too long, has its own panel.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"
#include "gameplay/services/RescueOutcome.h"
#include "gameplay/services/RescueService.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrelune::UI {

class TitleScreenView;

class NeglectFarewellView : public Engine::Component, public Gameplay::IOpenView {
public:
    // What the card shows.
    enum class Face { None, RescueOffer, Farewell };

    // The texts, for a creature called `name` (its nickname, or "Elle").
    static std::string OfferHeadline(std::string_view name);
    static std::string OfferBody(std::int32_t remainingRescues);
    static std::string FarewellBody(std::string_view name, double ageHours);

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Gameplay::RescueService> rescue;  // none: the farewell comes at once
    Engine::Ref<TitleScreenView> title;           // nothing is told behind the title screen
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Button> rescueButton;  // shown on the offer only
    Engine::Ref<Engine::Text> rescueLabel;
    Engine::Ref<Engine::Button> letGoButton;  // shown on the offer only
    Engine::Ref<Engine::Text> letGoLabel;
    Engine::Ref<Engine::Button> newEggButton;  // shown on the farewell only
    Engine::Ref<Engine::Text> newEggLabel;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    bool IsOpen() const override;
    Face Showing() const { return IsOpen() ? _face : Face::None; }

    // Shows, switches or hides the card as the creature stands.
    void Refresh();
    // Asks the rescue service for the video; the card stays until the creature lives again.
    void Rescue();
    // No rescue: the farewell.
    void LetGo();
    // The farewell's way on: a new basic egg.
    void StartAgain();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

private:
    // The face the creature calls for now; None when it is not lost to neglect.
    Face Wanted() const;
    // Writes the face's texts and buttons.
    void Write(Face face);
    // Writes the wanted face and shows the card; false when there is nothing to tell (any more).
    bool ShowCard();

    Face _face = Face::None;
    bool _lettingGo = false;     // the player chose the farewell over the remaining rescues
    bool _lastDeclined = false;  // the last video was interrupted: the offer says so
    Engine::Subscription _onChanged;
    Engine::Subscription _onRescue;
    Engine::Subscription _onLetGo;
    Engine::Subscription _onNewEgg;
};

}  // namespace Tovrelune::UI
