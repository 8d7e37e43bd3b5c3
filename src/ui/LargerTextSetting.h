// Follows the player's larger-text setting: the interface's text scale is the larger one while the
// setting is on, the designed one otherwise and once this component is disabled.
#pragma once

#include "gameplay/services/GameSettings.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace Tovrelune::UI {

class LargerTextSetting : public Engine::Component {
public:
    // Editor-set; without settings the text keeps its designed size.
    Engine::Ref<Gameplay::GameSettings> settings;

    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onChanged;
};

}  // namespace Tovrelune::UI
