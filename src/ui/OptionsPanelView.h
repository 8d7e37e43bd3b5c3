// The options: the hour the creature wakes after a night, the music and effects volumes, a larger
// text, the tutorial again, the credits, and a new game after a confirmation on the same button.
// Opened from the title screen and from its own button.
#pragma once

#include "gameplay/GameBootstrap.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/SleepService.h"
#include "ui/IOpenablePanel.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Tovrelune::UI {

class HudPanel;
class TutorialView;

class OptionsPanelView : public Engine::Component, public Gameplay::IOpenView, public IOpenablePanel {
public:
    static constexpr const char* ResetCaption = "Recommencer une partie";
    static constexpr const char* ConfirmCaption = "Confirmer\u202f? Tout sera perdu";
    // Real seconds the armed reset button waits before a press confirms: a double tap is one gesture,
    // and the player gets a moment to read what the second press would do.
    static constexpr double ConfirmDelaySeconds = 0.8;

    // The credits the game ships with.
    static std::string DefaultCredits();
    // "Musique : 80 %" for the music slider's caption; the value is 0..1.
    static std::string VolumeText(const char* name, float volume);

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    // One button per wake-hour choice, in the order of the settings' choices, and their backgrounds.
    std::vector<Engine::Ref<Engine::Button>> wakeButtons;
    std::vector<Engine::Ref<Engine::Image>> wakeBackgrounds;
    glm::vec4 selectedTint{0.98f, 0.78f, 0.25f, 1.0f};
    glm::vec4 plainTint{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Button> tutorialButton;
    Engine::Ref<Engine::Button> creditsButton;
    Engine::Ref<Engine::Button> resetButton;
    Engine::Ref<Engine::Text> resetLabel;
    // The reset button's background, and its colour while a press would confirm the reset.
    Engine::Ref<Engine::Image> resetBackground;
    glm::vec4 confirmTint{0.55f, 0.08f, 0.10f, 1.0f};
    // The comfort settings: two sliders 0..100 with their captions, and a switch for the text size.
    Engine::Ref<Engine::Slider> musicSlider;
    Engine::Ref<Engine::Text> musicLabel;
    Engine::Ref<Engine::Slider> effectsSlider;
    Engine::Ref<Engine::Text> effectsLabel;
    Engine::Ref<Engine::Button> textButton;
    Engine::Ref<Engine::Text> textLabel;
    Engine::Ref<Engine::Image> textBackground;
    Engine::Ref<Gameplay::GameSettings> settings;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;  // the reset
    Engine::Ref<Gameplay::GameSave> save;            // asked for a save after each choice
    Engine::Ref<Gameplay::SleepService> sleep;       // the wake hour in force
    Engine::Ref<TutorialView> tutorial;
    Engine::Ref<HudPanel> credits;  // the text panel that shows the credits
    std::string creditsBody = DefaultCredits();

    bool IsOpen() const override;
    void Open() override;
    void Close();
    void ChooseWake(int index);
    void ReplayTutorial();
    void ShowCredits();
    // First press arms, the second resets the game and closes the panel; the second counts only
    // ConfirmDelaySeconds after the first (the button is greyed until then, then takes confirmTint).
    void ResetGame();
    void ToggleLargerText();
    bool IsResetArmed() const noexcept { return _resetArmed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    bool ConfirmationOpen() const;
    void Disarm();
    // The reset button's caption, colour and pressability for the armed state and the pause.
    void ShowResetFace();

    bool _resetArmed = false;
    double _armedAt = 0.0;  // real time of the arming press
    std::optional<glm::vec4> _plainResetFace;
    bool _comfortChanged = false;  // saved when the panel closes
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tovrelune::UI
