// The outline's copies and their gradient.
#include "ui/EggGlowOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::UI {

// Replaces a graphic's vertices with shifted, gradient-coloured copies of them. The setters store
// their value and mark the graphic dirty; ModifyMesh does the work on the list it is handed. It
// first copies that list into the shared scratch buffer, reads from there for each direction, and
// swaps the result in at the end. The buffer holds one graphic at a time, so ModifyMesh must not
// be re-entered.
std::vector<Engine::UIVertex>& EggGlowOutline::Buffer() {
    static std::vector<Engine::UIVertex> buffer;
    return buffer;
}

void EggGlowOutline::SetColors(glm::vec4 top, glm::vec4 bottom) {
    topColor = top;
    bottomColor = bottom;
    Refresh();
}

void EggGlowOutline::SetThickness(float value) {
    thickness = std::max(value, 0.0f);
    Refresh();
}

void EggGlowOutline::SetIntensity(float value) {
    intensity = std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

void EggGlowOutline::ModifyMesh(std::vector<Engine::UIVertex>& vertices) {
    // The vertices are left as they came, so the graphic's own drawing shows here even with
    // outlineOnly set.
    if (!IsActiveAndEnabled() || vertices.empty() || thickness <= 0.0f || intensity <= 0.0f) return;
    std::vector<Engine::UIVertex>& buffer = Buffer();
    buffer.clear();
    buffer.insert(buffer.end(), vertices.begin(), vertices.end());
    const std::size_t count = buffer.size();
    float minY = buffer.front().position.y;
    float maxY = minY;
    for (const Engine::UIVertex& vertex : buffer) {
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    // The floor keeps a flat graphic, whose vertices share one height, from dividing by zero.
    const float span = std::max(maxY - minY, 0.0001f);
    // steps is a public field without a setter, so its range is enforced here.
    const int directions = std::clamp(steps, 4, 16);

    std::vector<Engine::UIVertex> result;
    result.reserve(count * static_cast<std::size_t>(directions + 1));
    // Clamps before narrowing, since a value outside 0..1 would not fit in a byte.
    const auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    // With 8 directions the copies lie 45 degrees apart: i = 0 goes right by the thickness, i = 2
    // goes up.
    for (int i = 0; i < directions; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / directions;
        const float dx = static_cast<float>(std::cos(angle)) * thickness;
        const float dy = static_cast<float>(std::sin(angle)) * thickness;
        for (const Engine::UIVertex& source : buffer) {
            Engine::UIVertex copy = source;
            copy.position.x += dx;
            copy.position.y += dy;
            // Height is taken after the shift but against the unshifted bounds, hence the clamp.
            // For bounds 0 to 100 and thickness 12, the upward copy of a vertex at 50 gives 0.62,
            // and that of one at 95 gives 1.
            const float h = std::clamp((copy.position.y - minY) / span, 0.0f, 1.0f);
            const glm::vec4 colour = bottomColor + (topColor - bottomColor) * h;
            // Only the source's alpha is kept, so fading the graphic fades its outline too. Full
            // alphas at intensity 0.5 give 128.
            const float alpha = colour.a * (static_cast<float>(source.color.a) / 255.0f) * intensity;
            copy.color = {channel(colour.r), channel(colour.g), channel(colour.b), channel(alpha)};
            result.push_back(copy);
        }
    }
    // Added last, so the graphic is drawn over its outline.
    if (!outlineOnly) result.insert(result.end(), buffer.begin(), buffer.end());
    vertices = std::move(result);
}

}  // namespace Tovrelune::UI
