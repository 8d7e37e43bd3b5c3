// A panel that other views can open without knowing its type (the options panel, opened from the
// title screen): its view implements it beside being a component.
#pragma once

namespace Tovrelune::UI {

class IOpenablePanel {
public:
    virtual ~IOpenablePanel() = default;

    // Shows the panel.
    virtual void Open() = 0;
};

}  // namespace Tovrelune::UI
