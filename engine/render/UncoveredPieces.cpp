/*
 * Cuts the frame into horizontal bands at the top and bottom edges of the covers, then walks each
 * band from left to right and keeps the gaps between them. No cover begins or ends inside a band,
 * so each one either spans its full height or misses it. The result and the working lists are
 * members, overwritten by the next call.
 */
#include "engine/render/UncoveredPieces.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The pixels a cover wholly contains, clamped to the frame; empty when it contains none.
glm::ivec4 WholePixels(const PixelRect& cover, glm::ivec2 frame) {
    const auto clamp = [](float value, int most) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(most)));
    };
    // Near edges round up and far edges down, so partly covered pixels stay out: x = 0.5 with
    // width 3 gives 1 to 3, pixels 1 and 2.
    return {clamp(std::ceil(cover.x), frame.x), clamp(std::ceil(cover.y), frame.y),
            clamp(std::floor(cover.x + cover.width), frame.x), clamp(std::floor(cover.y + cover.height), frame.y)};
}

}  // namespace

const std::vector<glm::ivec4>& UncoveredPieces::Of(glm::ivec2 frame, std::span<const PixelRect> covers) {
    _pieces.clear();
    if (frame.x <= 0 || frame.y <= 0) {
        return _pieces;
    }
    _whole.clear();
    _rows.assign({0, frame.y});
    for (const PixelRect& cover : covers) {
        const glm::ivec4 box = WholePixels(cover, frame);
        if (box.z > box.x && box.w > box.y) {
            _whole.push_back(box);
            _rows.push_back(box.y);
            _rows.push_back(box.w);
        }
    }
    std::sort(_rows.begin(), _rows.end());
    _rows.erase(std::unique(_rows.begin(), _rows.end()), _rows.end());
    for (std::size_t band = 0; band + 1 < _rows.size(); ++band) {
        const int top = _rows[band];
        const int bottom = _rows[band + 1];
        _spans.clear();
        for (const glm::ivec4& box : _whole) {
            if (box.y <= top && box.w >= bottom) {
                _spans.emplace_back(box.x, box.z);
            }
        }
        std::sort(_spans.begin(), _spans.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
        const auto add = [this, top, bottom](int left, int right) {
            if (right <= left) return;
            // A gap with the same columns as a piece ending where this band starts lengthens that
            // piece instead of adding another.
            for (glm::ivec4& above : _pieces) {
                if (above.x == left && above.z == right && above.w == top) {
                    above.w = bottom;
                    return;
                }
            }
            _pieces.emplace_back(left, top, right, bottom);
        };
        int reached = 0;
        for (const glm::ivec2 span : _spans) {
            add(reached, span.x);
            // The maximum matters when covers overlap: after 0 to 10, a span of 2 to 5 must not
            // pull the reach back to 5.
            reached = std::max(reached, span.y);
        }
        // The gap up to the right edge, or the whole band when nothing covers it.
        add(reached, frame.x);
    }
    return _pieces;
}

}  // namespace Engine
