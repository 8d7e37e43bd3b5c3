// The one event the gameplay actions are counted on.
#include "gameplay/GameplayActions.h"

namespace Tovrelune::Gameplay {

Engine::Event<>& GameplayActions::Counted() {
    static Engine::Event<> counted;
    return counted;
}

}  // namespace Tovrelune::Gameplay
