// The care button: label, a tint that follows the creature's judgement, and the action itself.
#include "ui/CareButtonView.h"

#include "gameplay/CreatureController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace Tovrelune::UI {

// Ties one care action to a button and keeps the background tint in step with the controller's
// judgement of it. Awake fills the references that OnEnable and Update then read, and the click
// subscription is held only between OnEnable and OnDisable. Update asks for a judgement every
// frame through a const controller, while a click goes through Apply to TryApply.
void CareButtonView::Awake() {
    if (!button) button = GetComponent<Engine::Button>();
    if (!background) background = GetComponent<Engine::Image>();
    if (!creature) creature = GetScene().FindFirst<Gameplay::CreatureController>(true);
}

void CareButtonView::OnEnable() {
    if (Engine::Text* text = label.Get(); text != nullptr && action) text->SetText(action->displayName);
    if (Engine::Button* clicked = button.Get()) _onClick = clicked->Clicked.Subscribe([this] { Apply(); });
}

void CareButtonView::OnDisable() { _onClick.Reset(); }

void CareButtonView::Update() {
    const Gameplay::CreatureController* controller = creature.Get();
    Engine::Image* image = background.Get();
    if (controller == nullptr || !action || image == nullptr) return;
    const auto evaluation = static_cast<std::int32_t>(controller->Evaluate(action.get()));
    // The colour is written only when the answer changes. Going from one refusal reason to another
    // counts as a change, and writes the same refused tint again.
    if (evaluation == _lastEvaluation) return;
    _lastEvaluation = evaluation;
    image->SetColor(evaluation == static_cast<std::int32_t>(Gameplay::CareRefusal::None) ? availableTint : refusedTint);
}

void CareButtonView::Apply() {
    Gameplay::CreatureController* controller = creature.Get();
    if (controller == nullptr || !action) {
        Engine::Log::Warning("[CareButton] " + ObjectName() + " : creature ou action manquante.");
        return;
    }
    controller->TryApply(action.get());
}

}  // namespace Tovrelune::UI
