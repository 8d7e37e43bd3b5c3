// The congratulation card of a new form in the collection: a card pops in over a dimmed room, the
// portrait turns from a dark silhouette to its colours, a tinted halo breathes behind it, and the
// card tells the form's name and how far the collection is. Discoveries wait in a queue and are
// shown one at a time, never over the title screen, the naming prompt or the tutorial.
#pragma once

#include "core/creature/EvolutionRule.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"
#include "gameplay/staging/CreatureVisualTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <deque>
#include <memory>
#include <string>

namespace Tovrelune::UI {

class CreatureNamingPrompt;
class TitleScreenView;
class TutorialView;

class FormDiscoveryView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::FadeGroup> group;
    Engine::Ref<Engine::RectTransform> card;
    Engine::Ref<Engine::Image> halo;
    Engine::Ref<Engine::Image> portrait;
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Engine::Text> progressLabel;
    Engine::Ref<Engine::Button> dismissButton;
    Engine::Ref<Engine::Button> scrimButton;  // the veil closes the card too: no aiming needed
    Engine::Ref<Gameplay::CollectionService> collection;
    std::shared_ptr<const Gameplay::CreatureVisualTable> visuals;
    Engine::Ref<TitleScreenView> title;
    Engine::Ref<CreatureNamingPrompt> naming;
    Engine::Ref<TutorialView> tutorial;
    // A component implementing Gameplay::IOpenView (the egg choice): a card over the choice of the
    // next egg would hide it just as well.
    Engine::Ref<Engine::Component> eggChoice;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    // Animation, unscaled seconds.
    float appearSeconds = 0.32f;  // at least 0.05
    float revealSeconds = 0.55f;  // at least 0.05
    float haloBreath = 0.05f;
    float haloBreathSpeed = 1.4f;
    glm::vec4 silhouette{0.1f, 0.12f, 0.2f, 1.0f};

    static float EaseOutBack(float t);

    bool IsOpen() const override;
    bool IsAnimating() const noexcept { return _running; }
    std::size_t Pending() const noexcept { return _pending.size(); }
    void Enqueue(const std::string& formId);
    void Dismiss();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { PopIn, Reveal };

    bool HeldBack() const;
    const Core::Creature::EvolutionRule* FindRule(const std::string& formId) const;
    void Show(const std::string& formId);
    void ShowNext();
    void Advance();
    void Settle();

    std::deque<std::string> _pending;
    bool _running = false;
    Phase _phase = Phase::PopIn;
    float _t = 0.0f;
    Engine::Subscription _onDiscovered;
    Engine::Subscription _onDismiss;
    Engine::Subscription _onScrim;
};

}  // namespace Tovrelune::UI
