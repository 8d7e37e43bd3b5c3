// The rescue offer: a button shown only while the creature can be saved with a video, telling how
// many rescues its life has left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <limits>

namespace Tovrelune::Gameplay {
class RescueService;
}

namespace Tovrelune::UI {

class RescueButtonView : public Engine::Component {
public:
    // Editor-set; each optional. Keep this component off `root`: hiding the offer must not stop it.
    Engine::Ref<Gameplay::RescueService> service;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::GameObject> root;  // shown exactly while a rescue is available

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows or hides the offer and writes its label.
    void Refresh();

private:
    void Request();

    std::int32_t _lastRemaining = std::numeric_limits<std::int32_t>::min();
    bool _lastWithVideo = true;

    Engine::Subscription _onClick;
    Engine::Subscription _onServiceChanged;
};

}  // namespace Tovrelune::UI
