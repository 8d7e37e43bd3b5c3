// The one text scale of the interface.
#include "ui/InterfaceTextScale.h"

#include <algorithm>

namespace Tovrelune::UI {

namespace {

// Everything runs on the main thread.
float factor = 1.0f;
std::uint64_t generation = 0;

}  // namespace

float InterfaceTextScale::Factor() noexcept { return factor; }

void InterfaceTextScale::SetFactor(float value) noexcept {
    const float clamped = std::clamp(value, 1.0f, 1.5f);
    if (clamped == factor) return;
    factor = clamped;
    ++generation;
}

std::uint64_t InterfaceTextScale::Generation() noexcept { return generation; }

}  // namespace Tovrelune::UI
