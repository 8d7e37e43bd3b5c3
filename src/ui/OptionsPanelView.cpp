// The options panel: what each control changes, and the two-press reset.
#include "ui/OptionsPanelView.h"

#include "ui/HudPanel.h"
#include "ui/PanelWidgets.h"
#include "ui/TutorialView.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

// Connects the options panel's controls to the game settings, the tutorial, the credits and the
// reset. Handlers write to the settings, and Refresh reads them back into captions, sliders and
// tints. A wake hour is saved at once, while volume and text-size changes only raise
// _comfortChanged, which Close turns into a single save request. The reset needs two presses
// separated by a pause; its armed state lives in _resetArmed and _armedAt, and Update redraws the
// button while it is armed.
std::string OptionsPanelView::DefaultCredits() {
    return "Tovrelune\n"
           "Un jeu de créature à élever, fait avec soin par son petit studio.\n\n"
           "Merci aux auteurs des bibliothèques libres qui le font tourner\u00a0: SDL2, OpenGL ES et Mesa, "
           "OpenAL Soft, stb de Sean Barrett, GLM, JSON for Modern C++ de Niels Lohmann, la bibliothèque "
           "date de Howard Hinnant, libcurl et OpenSSL.\n\n"
           "Textes en polices DejaVu. Créatures, meubles, nourriture, œufs, ciel, images et sons de "
           "l’interface\u00a0: faits pour le jeu.";
}

std::string OptionsPanelView::VolumeText(const char* name, float volume) {
    // Clamped, then rounded to a whole percent: 0.256 gives 26, and 1.3 gives 100.
    const float percent = std::nearbyint(std::clamp(volume, 0.0f, 1.0f) * 100.0f);
    return std::string(name) + "\u00a0: " + std::to_string(static_cast<int>(percent)) + " %";
}

bool OptionsPanelView::IsOpen() const { return Widgets::IsShown(panel); }

void OptionsPanelView::OnEnable() {
    // Every subscription goes into one list, so OnDisable drops them all by clearing it and
    // enabling again does not double them.
    const auto hook = [this](const Engine::Ref<Engine::Button>& button, auto action) {
        if (button) _subscriptions.push_back(button->Clicked.Subscribe(action));
    };
    hook(openButton, [this] { Open(); });
    hook(closeButton, [this] { Close(); });
    hook(tutorialButton, [this] { ReplayTutorial(); });
    hook(creditsButton, [this] { ShowCredits(); });
    hook(resetButton, [this] { ResetGame(); });
    hook(textButton, [this] { ToggleLargerText(); });
    for (std::size_t i = 0; i < wakeButtons.size(); ++i) {
        // The index is captured by value, and it is also the position of the hour in
        // WakeHourChoices, so the buttons must keep that order.
        hook(wakeButtons[i], [this, i] { ChooseWake(static_cast<int>(i)); });
    }
    if (musicSlider) {
        _subscriptions.push_back(musicSlider->ValueChanged.Subscribe([this](float value) {
            if (!settings) return;
            // The slider runs from 0 to 100 and the setting from 0 to 1: 80 is stored as 0.8.
            settings->SetMusicVolume(value / 100.0f);
            // A drag can report many values, so the save waits for Close.
            _comfortChanged = true;
        }));
    }
    if (effectsSlider) {
        _subscriptions.push_back(effectsSlider->ValueChanged.Subscribe([this](float value) {
            if (!settings) return;
            settings->SetEffectsVolume(value / 100.0f);
            _comfortChanged = true;
        }));
    }
    if (settings) {
        _subscriptions.push_back(settings->Changed.Subscribe([this] {
            // A closed panel need not follow changes, because Open refreshes it.
            if (IsOpen()) Refresh();
        }));
    }
    Disarm();
    Widgets::Show(panel, false);
}

void OptionsPanelView::OnDisable() { _subscriptions.clear(); }

void OptionsPanelView::Open() {
    if (!panel) return;
    // Opening starts from the unarmed button, so a press left over from an earlier visit cannot
    // count as the first of two.
    Disarm();
    Widgets::Show(panel, true);
    Refresh();
}

void OptionsPanelView::Close() {
    Disarm();
    Widgets::Show(panel, false);
    if (_comfortChanged && save) save->Request();
    _comfortChanged = false;
}

void OptionsPanelView::Refresh() {
    ShowResetFace();
    if (!settings) return;
    // The sleep service's hour wins over the stored setting, so the highlighted button shows the
    // hour that applies.
    const double inForce = sleep ? static_cast<double>(sleep->WakeHour()) : static_cast<double>(settings->WakeHour());
    const std::vector<std::int32_t>& choices = settings->WakeHourChoices();
    // Stops at the shorter list, so extra backgrounds or extra choices are left alone.
    for (std::size_t i = 0; i < wakeBackgrounds.size() && i < choices.size(); ++i) {
        if (Engine::Image* background = wakeBackgrounds[i].Get()) {
            const bool chosen = std::abs(static_cast<double>(choices[i]) - inForce) < 1e-6;
            const glm::vec4 tint = chosen ? selectedTint : plainTint;
            if (background->Color() != tint) background->SetColor(tint);
        }
    }
    // Set without notifying: otherwise the rounded value would come back through ValueChanged,
    // overwrite the setting and mark it as changed by the player.
    if (musicSlider) musicSlider->SetValueWithoutNotify(std::nearbyint(settings->MusicVolume() * 100.0f));
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(std::nearbyint(settings->EffectsVolume() * 100.0f));
    Widgets::Write(musicLabel, VolumeText("Musique", settings->MusicVolume()));
    Widgets::Write(effectsLabel, VolumeText("Effets sonores", settings->EffectsVolume()));
    Widgets::Write(textLabel, settings->LargerText() ? "Texte agrandi\u00a0: oui" : "Texte agrandi\u00a0: non");
    if (Engine::Image* background = textBackground.Get()) {
        const glm::vec4 tint = settings->LargerText() ? selectedTint : plainTint;
        if (background->Color() != tint) background->SetColor(tint);
    }
}

void OptionsPanelView::ChooseWake(int index) {
    if (!settings || index < 0 || static_cast<std::size_t>(index) >= settings->WakeHourChoices().size()) return;
    settings->SetWakeHour(settings->WakeHourChoices()[static_cast<std::size_t>(index)]);
    // Requested at once and not through _comfortChanged, so this choice does not depend on the
    // panel being closed.
    if (save) save->Request();
    Refresh();
}

void OptionsPanelView::ToggleLargerText() {
    if (!settings) return;
    settings->SetLargerText(!settings->LargerText());
    _comfortChanged = true;
    Refresh();
}

void OptionsPanelView::ReplayTutorial() {
    // Closed first, so that pending comfort changes are sent to be saved and the panel is out of
    // the way before the replay is requested.
    Close();
    if (tutorial) tutorial->RequestReplay();
}

void OptionsPanelView::ShowCredits() {
    if (credits) credits->Open("Crédits", creditsBody);
}

void OptionsPanelView::ResetGame() {
    // The first press only arms the button and notes the time; nothing is reset yet.
    if (!_resetArmed) {
        _resetArmed = true;
        _armedAt = Engine::Time::RealTimeSinceStartup();
        ShowResetFace();
        return;
    }
    // A press during the pause is the tail of the first one.
    if (!ConfirmationOpen()) return;
    // Disarmed before the reset runs, so a further press would have to arm the button again.
    _resetArmed = false;
    ShowResetFace();
    if (bootstrap) bootstrap->ResetGame();
    Close();
}

bool OptionsPanelView::ConfirmationOpen() const {
    // Armed at 12.0 s, a press at 12.5 s is ignored and one at 13.0 s confirms. Real time is used,
    // so the pause does not depend on the game's clock.
    return _resetArmed && Engine::Time::RealTimeSinceStartup() - _armedAt >= ConfirmDelaySeconds;
}

void OptionsPanelView::Disarm() {
    _resetArmed = false;
    ShowResetFace();
}

void OptionsPanelView::ShowResetFace() {
    Widgets::Write(resetLabel, _resetArmed ? ConfirmCaption : ResetCaption);
    if (Engine::Image* background = resetBackground.Get()) {
        // The first face is whatever the layout gave the button, remembered the first time it changes.
        if (!_plainResetFace) _plainResetFace = background->Color();
        // OnEnable comes through here by way of Disarm, with the button unarmed, so the remembered
        // colour is the layout's and not confirmTint. During the pause the caption already asks
        // for confirmation, but the colour stays plain.
        const glm::vec4 face = ConfirmationOpen() ? confirmTint : *_plainResetFace;
        if (background->Color() != face) background->SetColor(face);
    }
    // Greyed during the pause: the armed button cannot be pressed until it wears its confirming face.
    if (Engine::Button* button = resetButton.Get()) {
        const bool pressable = !_resetArmed || ConfirmationOpen();
        if (button->Interactable() != pressable) button->SetInteractable(pressable);
    }
}

void OptionsPanelView::Update() {
    // The pause ends by time alone, with no event to announce it, so the armed button is checked
    // each frame to take its confirming colour and become pressable.
    if (_resetArmed) ShowResetFace();
}

}  // namespace Tovrelune::UI
