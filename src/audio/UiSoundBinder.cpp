// Binding the tap sound to the interface's buttons.
#include "audio/UiSoundBinder.h"

#include "audio/AudioService.h"

#include <algorithm>

namespace Tovrelune::Audio {

namespace {

// The one listener every bound button shares: a plain function, so binding copies no state.
void PlayButtonTap() { AudioService::Cue(AudioService::Of(&SoundBank::buttonTap)); }

}  // namespace

bool UiSoundBinder::IsExcluded(const Engine::Button* button) const {
    return std::any_of(excluded.begin(), excluded.end(),
                       [button](const Engine::Ref<Engine::Button>& skipped) { return skipped.Get() == button; });
}

bool UiSoundBinder::IsBound(const Engine::Button* button) const {
    return std::any_of(_bindings.begin(), _bindings.end(),
                       [button](const Binding& binding) { return binding.button.Get() == button; });
}

void UiSoundBinder::BindAll() {
    // Buttons destroyed since the last pass drop out; their events are gone with them.
    std::erase_if(_bindings, [](const Binding& binding) { return !binding.button; });

    const Engine::GameObject* top = root ? root.Get() : &GetGameObject();
    _found.clear();
    top->GetComponentsInChildren<Engine::Button>(_found, true);
    for (Engine::Button* button : _found) {
        if (IsExcluded(button) || IsBound(button)) continue;
        _bindings.push_back(Binding{Engine::Ref<Engine::Button>(button), button->Clicked.Subscribe(&PlayButtonTap)});
    }
    _found.clear();
}

std::size_t UiSoundBinder::BoundCount() const {
    return static_cast<std::size_t>(
        std::count_if(_bindings.begin(), _bindings.end(), [](const Binding& binding) { return bool(binding.button); }));
}

}  // namespace Tovrelune::Audio
