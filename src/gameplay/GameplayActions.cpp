// The one event the gameplay actions are counted on.
#include "gameplay/GameplayActions.h"

namespace Tovrelune::Gameplay {

namespace {
Engine::Signal<>& CountedSignal() {
    static Engine::Signal<> counted;
    return counted;
}
}  // namespace

Engine::Event<> GameplayActions::Counted() { return Engine::Event<>(CountedSignal()); }

void GameplayActions::Count() { CountedSignal().Raise(); }

}  // namespace Tovrelune::Gameplay
