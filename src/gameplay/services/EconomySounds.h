// The economy's two sounds: coins earned and a sale in the shop. Cued by name so the services
// hold no audio reference and stay silent when audio is absent; Cued lets listeners (the audio
// link, tests) hear each cue as it happens.
#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace Tovrelune::Gameplay {

enum class EconomySound : std::int32_t {
    CoinGain = 0,  // the sound bank's coinGain entry
    Purchase = 1,  // the sound bank's purchase entry
};

class EconomySounds {
public:
    EconomySounds() = delete;

    // Plays the sound through the audio service when there is one, and raises Cued.
    static void Cue(EconomySound sound);
    static Engine::Event<EconomySound> Cued();
};

}  // namespace Tovrelune::Gameplay
