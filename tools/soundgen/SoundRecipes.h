// Every sound of the game's sound bank, one recipe per slot, and the table the tool walks.
#pragma once

#include "Signal.h"

#include <span>
#include <string_view>

namespace Tovrelune::SoundGen {

struct SoundRecipe {
    std::string_view slot;  // the sound bank's slot; the file is <slot>.wav, or <slot>.ogg for a loop
    bool loops;             // shipped as a seamless loop (compressed: it runs minutes) rather than a one-shot effect
    Signal (*render)();     // the finished sound, ready to write
};

// In the sound bank's order: the music first, then the effects.
std::span<const SoundRecipe> SoundRecipes();
// Null when no recipe has that slot name.
const SoundRecipe* FindSoundRecipe(std::string_view slot);

// The recipes themselves. Each returns a finished sound (levels set, ends at zero).
Signal AmbientMusic();
Signal ButtonTap();
Signal PanelOpen();
Signal PanelClose();
Signal Refusal();
Signal CreatureTap();
Signal CreatureCaress();
Signal CreatureEat();
Signal CreatureSleep();
Signal CreatureWake();
Signal EggTickle();
Signal EggHatch();
Signal Evolution();
Signal Discovery();
Signal Farewell();
Signal DecorTap();
Signal CoinGain();
Signal Purchase();
Signal CareWash();
Signal CareTidy();
Signal CareLearn();
Signal CareScold();
Signal CreaturePurr();

}  // namespace Tovrelune::SoundGen
