// The discovery card: its queue, the timed reveal, and when it may show.
#include "ui/FormDiscoveryView.h"

#include "ui/CreatureNamingPrompt.h"
#include "ui/PanelAppear.h"
#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::UI {

using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;

// Turns newly discovered form ids into cards, shown one after the other. The collection's event
// queues ids in _pending; Update, once a frame, either advances the running card or, when nothing
// holds it back, takes the next id, through the prompt order if there is one. Show looks up the
// name and picture and resets the clock _t, Advance takes it through the pop-in and the reveal,
// and Settle sets the final look, whether the animation ran out or Dismiss cut it short. The
// animation uses unscaled time, so the game's time scale does not affect it.
float FormDiscoveryView::EaseOutBack(float t) {
    // Goes from 0 to 1 with an overshoot: t = 0.5 gives 1 - 0.338 + 0.425 = 1.088, and the peak is
    // about 1.1 near t = 0.58.
    const float u = t - 1.0f;
    return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

bool FormDiscoveryView::IsOpen() const { return Widgets::IsShown(panel); }

void FormDiscoveryView::OnEnable() {
    if (collection) _onDiscovered = collection->Discovered.Subscribe([this](const std::string& id) { Enqueue(id); });
    if (dismissButton) _onDismiss = dismissButton->Clicked.Subscribe([this] { Dismiss(); });
    if (scrimButton) _onScrim = scrimButton->Clicked.Subscribe([this] { Dismiss(); });
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::Discovery, [this] { return IsOpen(); });
}

void FormDiscoveryView::OnDisable() {
    _onDiscovered.Reset();
    _onDismiss.Reset();
    _onScrim.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::Discovery);
}

void FormDiscoveryView::Enqueue(const std::string& formId) {
    if (!formId.empty()) _pending.push_back(formId);
}

bool FormDiscoveryView::HeldBack() const {
    // A pending tutorial counts like an open one, so a card does not slip in just before it
    // starts.
    return (title && title->IsOpen()) || (naming && naming->IsOpen()) ||
           (tutorial && (tutorial->IsOpen() || tutorial->IsPending())) || Widgets::IsViewOpen(eggChoice);
}

void FormDiscoveryView::Update() {
    if (Engine::Image* haloImage = halo.Get(); haloImage != nullptr && IsOpen()) {
        const float breath =
            1.0f + haloBreath *
                       static_cast<float>(std::sin(Engine::Time::UnscaledTime() * haloBreathSpeed * std::numbers::pi));
        haloImage->Rect().localScale = glm::vec2(breath);
    }
    if (_running) {
        Advance();
        return;
    }
    if (_pending.empty() || HeldBack()) {
        // Takes back a request from an earlier frame, so the order does not keep a turn for a card
        // that cannot show now.
        if (order) order->Withdraw(Gameplay::PromptTurn::Discovery);
        return;
    }
    // A finished card still up already holds the screen: the next one refills it.
    if (!order || IsOpen()) {
        ShowNext();
        return;
    }
    order->Request(Gameplay::PromptTurn::Discovery, [this] {
        // The order may call this later than the request was made, so the conditions are tested
        // again; ShowNext needs a non-empty queue. The result tells the order whether a card came
        // up.
        if (_running || _pending.empty() || HeldBack()) return false;
        ShowNext();
        return true;
    });
}

void FormDiscoveryView::ShowNext() {
    // A copy, because pop_front destroys the string that front refers to.
    const std::string next = _pending.front();
    _pending.pop_front();
    Show(next);
}

const Core::Creature::EvolutionRule* FormDiscoveryView::FindRule(const std::string& formId) const {
    const Core::Creature::EvolutionTable* table = collection ? collection->Table() : nullptr;
    if (table == nullptr) return nullptr;
    for (const Core::Creature::EvolutionRule& rule : table->CollectibleForms()) {
        if (rule.resultFormId == formId) return &rule;
    }
    return nullptr;
}

void FormDiscoveryView::Show(const std::string& formId) {
    const Core::Creature::EvolutionRule* rule = FindRule(formId);
    // A form without a rule still gets its card: Lineage::Feu is used for the lookup, and the id
    // itself is written as the name.
    const Gameplay::CreatureVisualEntry* entry =
        visuals ? visuals->Resolve(EvolutionStage::Adult, formId, rule ? rule->lineage : Lineage::Feu) : nullptr;
    Widgets::Write(headlineLabel, "Nouvelle forme\u202f!");
    Widgets::Write(nameLabel, rule ? rule->DisplayName() : formId);
    if (collection) {
        Widgets::Write(progressLabel,
                       std::to_string(collection->UnlockedCount()) + " / " + std::to_string(collection->TotalCount()));
    }
    if (Engine::Image* picture = portrait.Get()) {
        std::shared_ptr<Engine::Sprite> icon = entry ? entry->PreviewIcon() : nullptr;
        // Tested before the next line moves icon away, which leaves it null.
        picture->SetEnabled(icon != nullptr);
        picture->SetSprite(std::move(icon));
        picture->SetColor(silhouette);
    }
    if (Engine::Image* haloImage = halo.Get(); haloImage != nullptr && entry != nullptr) {
        const glm::vec4 tint = entry->Tint();
        haloImage->SetColor({tint.r, tint.g, tint.b, 0.35f});
    }
    Widgets::Show(panel, true);
    _running = true;
    _phase = Phase::PopIn;
    _t = 0.0f;
    // Applies the first pop-in step now, so the card does not appear at the full size and alpha
    // left by the one before.
    Advance();
}

void FormDiscoveryView::Advance() {
    const float appear = std::max(appearSeconds, 0.05f);
    const float reveal = std::max(revealSeconds, 0.05f);
    if (_phase == Phase::PopIn) {
        if (_t < appear) {
            _t += Engine::Time::UnscaledDeltaTime();
            const float p = std::clamp(_t / appear, 0.0f, 1.0f);
            if (group) group->alpha = p;
            if (card) {
                // EaseOutBack passes 1 at about p = 0.37 and the clamp holds it there, so the card
                // grows from 0.55 to 1 times its fit scale and no further.
                card->localScale =
                    glm::vec2((0.55f + 0.45f * std::clamp(EaseOutBack(p), 0.0f, 1.0f)) * PanelAppear::FitScale(*card));
            }
            return;
        }
        if (group) group->alpha = 1.0f;
        if (card) card->localScale = glm::vec2(PanelAppear::FitScale(*card));
        // The clock starts again for the reveal, whose first step follows in this same call.
        _t = 0.0f;
        _phase = Phase::Reveal;
    }
    if (_t < reveal) {
        _t += Engine::Time::UnscaledDeltaTime();
        const float a = std::clamp(_t / reveal, 0.0f, 1.0f);
        if (Engine::Image* picture = portrait.Get()) {
            // Squaring makes the start slow: half way through, the portrait is a quarter of the
            // way from the silhouette to white, the tint that leaves a sprite its own colours.
            picture->SetColor(silhouette + (glm::vec4(1.0f) - silhouette) * std::min(a * a, 1.0f));
        }
        return;
    }
    Settle();
    _running = false;
}

void FormDiscoveryView::Settle() {
    if (group) group->alpha = 1.0f;
    if (card) card->localScale = glm::vec2(PanelAppear::FitScale(*card));
    if (Engine::Image* picture = portrait.Get()) picture->SetColor(glm::vec4(1.0f));
}

void FormDiscoveryView::Dismiss() {
    // A tap during the animation only completes it, so the player gets to see the form; the next
    // tap closes the card.
    if (_running) {
        _running = false;
        Settle();
        return;
    }
    Widgets::Show(panel, false);
}

}  // namespace Tovrelune::UI
