// The HUD's sleep button: offers what sleep allows right now (a nap, the night, a wake-up) and
// names itself after it; greyed when nothing can be started.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {
class SleepService;
}

namespace Tovrelune::UI {

class SleepButtonView : public Engine::Component {
public:
    // Editor-set. When it wakes, an empty `button` or `background` is taken from this object and
    // an empty `sleep` is the scene's first sleep service.
    Engine::Ref<Gameplay::SleepService> sleep;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> background;
    glm::vec4 availableTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 refusedTint{0.62f, 0.66f, 0.72f, 0.85f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Renames and tints the button when the offer changes.
    void Update() override;

private:
    std::int32_t _lastOption = -1;
    Engine::Subscription _onClick;
};

}  // namespace Tovrelune::UI
