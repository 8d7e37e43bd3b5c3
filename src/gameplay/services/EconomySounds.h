// The economy's two sounds: coins earned and a sale in the shop. Cued by name so the services
// hold no audio reference and stay silent when audio is absent; Cued lets listeners (the audio
// link, tests) hear each cue as it happens. The scene assembly hands one to every service that cues.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace Tovrelune::Gameplay {

enum class EconomySound : std::int32_t {
    CoinGain = 0,  // the sound bank's coinGain entry
    Purchase = 1,  // the sound bank's purchase entry
};

class EconomySounds : public Engine::Component {
public:
    // Each cue, after it went to the audio service.
    Engine::Event<EconomySound> Cued{_cued};

    // Plays the sound through the audio service when there is one, and raises Cued.
    void Cue(EconomySound sound);

private:
    Engine::Signal<EconomySound> _cued;
};

}  // namespace Tovrelune::Gameplay
