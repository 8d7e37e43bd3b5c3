// Cueing the economy's sounds through the audio service (silent when there is none).
#include "gameplay/services/EconomySounds.h"

#include "audio/AudioService.h"
#include "audio/SoundBank.h"

namespace Tovrelune::Gameplay {

void EconomySounds::Cue(EconomySound sound) {
    using Audio::AudioService;
    using Audio::SoundBank;
    AudioService::Cue(sound == EconomySound::Purchase ? AudioService::Of(&SoundBank::purchase)
                                                      : AudioService::Of(&SoundBank::coinGain));
    _cued.Raise(sound);
}

}  // namespace Tovrelune::Gameplay
