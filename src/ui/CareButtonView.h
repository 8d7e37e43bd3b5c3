// A HUD button that gives the creature one care action, greyed while the creature would refuse
// it. A grey button still works: the creature then says why it refuses.
#pragma once

#include "gameplay/care/CareAction.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {
class CreatureController;
}

namespace Tovrelune::UI {

class CareButtonView : public Engine::Component {
public:
    // Editor-set. When it wakes, an empty `button` or `background` is taken from this object and
    // an empty `creature` is the scene's first controller.
    std::shared_ptr<const Gameplay::CareAction> action;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Gameplay::CreatureController> creature;
    glm::vec4 availableTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 refusedTint{0.62f, 0.66f, 0.72f, 0.85f};

    void Awake() override;
    // Names the button after its action and hooks the click.
    void OnEnable() override;
    void OnDisable() override;
    // Tints the background when the creature's answer to the action changes.
    void Update() override;

    // Gives the action to the creature (refused or applied there); warns when it cannot.
    void Apply();

private:
    std::int32_t _lastEvaluation = -1;
    Engine::Subscription _onClick;
};

}  // namespace Tovrelune::UI
