// The veil over the game at start: a play button, an options button and a label shown while the
// game looks for an update. Dismissing it starts play in a fixed order: the egg choice on a new
// game, then the naming prompt, then the tutorial.
#pragma once

#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

namespace Tovrelune::UI {

class CreatureNamingPrompt;
class EggChoiceView;
class TutorialView;

class TitleScreenView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;  // the veil itself
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Button> optionsButton;
    // A component implementing IOpenablePanel (the options panel), opened by the options button.
    Engine::Ref<Engine::Component> options;
    // Unscaled seconds the title stays up even if the player taps at once, >= 0 (less counts as
    // 0): time for the clock and the banner to settle.
    float minimumSeconds = 0.6f;
    Engine::Ref<TutorialView> tutorial;
    Engine::Ref<CreatureNamingPrompt> naming;
    // Whether the update check is still running; the title waits for its answer, otherwise a quick
    // player would never see a new version offered. Empty: there is no check, which counts as done.
    std::function<bool()> updateChecking;
    Engine::Ref<EggChoiceView> eggChoice;
    // Shown while the update check runs: a button that does not respond without saying why looks
    // like a crash.
    Engine::Ref<Engine::Text> checkingLabel;
    // Faded out while the veil shows, so that the first sight is the room itself (the HUD, the nest).
    std::vector<Engine::Ref<Engine::FadeGroup>> fadedWhileOpen;
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;

    // The veil is set and shown; the other views hold back meanwhile.
    bool IsOpen() const override;
    bool IsDismissed() const noexcept { return _dismissed; }

    // Re-evaluates the naming prompt, then marks the tutorial due. Called by Play and by the egg
    // choice once a lineage is chosen.
    void ContinueStartup();
    // The play button: dismisses the title once it has been up long enough and no update check
    // runs; later taps do nothing.
    void Play();
    // The options button.
    void OpenOptions();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsChecking() const;

    double _shownAt = 0.0;
    bool _dismissed = false;
    Engine::Subscription _onPlay;
    Engine::Subscription _onOptions;
};

}  // namespace Tovrelune::UI
