// Raises a component's event from a test, as its owner would, for the cases a test cannot drive the
// owner into cheaply (a crafted simulation report, a resume after a chosen absence). Shipped code
// never includes it: only a component raises its own events in the game.
#pragma once

#include "engine/core/Event.h"

#include <utility>

namespace Engine {

struct EventTestSeam {
    template <class... Args, class... Values>
    static void Raise(const Event<Args...>& event, Values&&... values) {
        event._signal->Raise(std::forward<Values>(values)...);
    }
};

}  // namespace Engine
