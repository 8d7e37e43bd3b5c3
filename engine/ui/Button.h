// A button: Clicked is raised when a press on it is released over it while it is interactable.
// Listeners subscribe with Clicked.Subscribe (the token removes one listener), Clicked.Clear()
// removes them all.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    Event<> Clicked{_clicked};

    void OnPointerClick(glm::vec2 screen) override;
    // Clicks from code, as a tap would (nothing when not interactable).
    void Click();

private:
    Signal<> _clicked;
};

}  // namespace Engine
