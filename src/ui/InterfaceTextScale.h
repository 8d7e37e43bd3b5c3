// How large the interface's text is drawn, for every label at once: 1 for the designed sizes, more
// for the larger-text setting. The label fitter (LabelFit) reads it, so a label grows with it and
// still shrinks back when its box is too small.
#pragma once

#include <cstdint>

namespace Tovrelune::UI {

class InterfaceTextScale {
public:
    InterfaceTextScale() = delete;

    // The factor of the larger-text setting.
    static constexpr float Larger = 1.2f;

    static float Factor() noexcept;
    // Clamped to 1..1.5; a change makes every fitted label fit again.
    static void SetFactor(float factor) noexcept;
    // Counts the changes of the factor, so that a label knows when to fit again.
    static std::uint64_t Generation() noexcept;
};

}  // namespace Tovrelune::UI
