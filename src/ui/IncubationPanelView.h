// The nest bar shown for as long as the creature is a living egg: two sliders set how warm and how
// humid the nest is, a button fixes the setting for good, and from then on only a reading of the
// nest is shown. It only reads and writes the creature's incubation record.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <optional>

namespace Tovrelune::UI {

class IncubationPanelView : public Engine::Component {
public:
    // Slider positions: warmth 0..8 (steps -4..+4), humidity 0..10 (0..100 % in tens).
    static constexpr int WarmthPositions = 8;
    static constexpr int HumidityPositions = 10;

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;  // the bar; shown and hidden, never the view's own object
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameSave> save;  // asked for a save after each change
    Engine::Ref<Engine::Slider> warmthSlider;
    Engine::Ref<Engine::Text> warmthLabel;
    Engine::Ref<Engine::Slider> humiditySlider;
    Engine::Ref<Engine::Text> humidityLabel;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Text> confirmLabel;
    Engine::Ref<Engine::Text> stateLabel;  // the nest reading, alone once the setting is fixed

    bool IsOpen() const;

    // Shows the bar exactly while the creature is a living egg, and the setting or its reading.
    void Refresh();
    // Slider moves, in slider positions.
    void OnWarmth(float valeur);
    void OnHumidity(float valeur);
    // Fixes the nest for good.
    void Confirm();

    // Makes a slider whole-numbered from 0 to `crans`.
    static void Preparer(Engine::Slider* curseur, int crans);
    // Sets a widget's object active state, only when it differs and only when the widget exists.
    static void Montrer(Engine::Component* c, bool visible);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Commit();

    // True while the view itself moves the sliders, so that their change events are ignored.
    bool _writing = false;
    struct Shown {
        int warmthSteps = 0;
        int humidityPercent = 0;
        bool confirmed = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> _shown;  // what the labels say, written again only when it changes
    Engine::Subscription _onChanged;
    Engine::Subscription _onWarmth;
    Engine::Subscription _onHumidity;
    Engine::Subscription _onConfirm;
};

}  // namespace Tovrelune::UI
