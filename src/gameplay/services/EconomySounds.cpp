// Cueing the economy's sounds.
#include "gameplay/services/EconomySounds.h"

namespace Tovrelune::Gameplay {

Engine::Event<EconomySound>& EconomySounds::Cued() {
    static Engine::Event<EconomySound> cued;
    return cued;
}

void EconomySounds::Cue(EconomySound sound) { Cued().Raise(sound); }

}  // namespace Tovrelune::Gameplay
