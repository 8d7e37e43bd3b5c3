// What a creature's model takes up lying in its sleep pose, for the bed to hold it: measured once
// per model by the visualizer, read by the bed rest.
#pragma once

#include "engine/math/Bounds.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

namespace Tovrelune::Gameplay {

// A model's reach in its sleep pose, in its own space (model units at scale 1): its box, and how far
// along x it reaches in each of a few slices of its height, so that what passes over a low board
// is told from what would run into it.
struct SleepingProfile {
    static constexpr std::size_t Slices = 16;
    bool empty = true;
    Engine::Bounds bounds;
    // min x, max x of the points in each slice, bottom first; min > max: none there.
    std::array<glm::vec2, Slices> slices = MakeEmptySlices();

    std::size_t SliceOf(float height) const noexcept;
    // The reach along x of every point lower than `height` (conservatively: by whole slices).
    // False, `low` and `high` untouched, when there is none.
    bool ReachBelow(float height, float& low, float& high) const noexcept;

private:
    static constexpr std::array<glm::vec2, Slices> MakeEmptySlices() {
        std::array<glm::vec2, Slices> none{};
        for (glm::vec2& slice : none) slice = glm::vec2(1.0f, -1.0f);
        return none;
    }
};

}  // namespace Tovrelune::Gameplay
