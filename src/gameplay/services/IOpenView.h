// A screen or prompt that other parts hold back for while it is up (the title screen, the egg
// choice, the naming prompt): its view implements it beside being a component.
#pragma once

namespace Tovrelune::Gameplay {

class IOpenView {
public:
    virtual ~IOpenView() = default;

    // True while the view's panel is set and shown.
    virtual bool IsOpen() const = 0;
};

}  // namespace Tovrelune::Gameplay
