// The sleep button follows the sleep service's offer every frame and passes taps to it.
#include "ui/SleepButtonView.h"

#include "gameplay/services/SleepOption.h"
#include "gameplay/services/SleepService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tovrelune::UI {

using Gameplay::SleepOption;

// Polls the sleep service every frame and repaints the button's label and tint when the offered
// option changes. Awake fills in empty references first, so OnEnable can subscribe to a button
// found on this object.
void SleepButtonView::Awake() {
    if (!button) button = GetComponent<Engine::Button>();
    if (!background) background = GetComponent<Engine::Image>();
    if (!sleep) sleep = GetScene().FindFirst<Gameplay::SleepService>(true);
}

void SleepButtonView::OnEnable() {
    if (Engine::Button* clicked = button.Get()) {
        _onClick = clicked->Clicked.Subscribe([this] {
            // The service is looked up at each click. The request goes out whatever the current
            // option, as the refused tint only changes the look and doesn't disable the button.
            if (Gameplay::SleepService* service = sleep.Get()) service->Request();
        });
    }
}

void SleepButtonView::OnDisable() { _onClick.Reset(); }

void SleepButtonView::Update() {
    const Gameplay::SleepService* service = sleep.Get();
    if (service == nullptr) return;
    const SleepOption option = service->CurrentOption();
    if (static_cast<std::int32_t>(option) == _lastOption) return;
    _lastOption = static_cast<std::int32_t>(option);
    if (Engine::Text* text = label.Get()) {
        // Options other than a nap or a wake-up read "Dormir", including Unavailable, which
        // differs only by its tint.
        text->SetText(option == SleepOption::Nap ? "Sieste" : option == SleepOption::WakeUp ? "Réveiller" : "Dormir");
    }
    if (Engine::Image* image = background.Get()) {
        image->SetColor(option == SleepOption::Unavailable ? refusedTint : availableTint);
    }
}

}  // namespace Tovrelune::UI
