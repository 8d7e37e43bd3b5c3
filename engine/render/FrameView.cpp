/*
 * Turns a camera's matrices into quick answers about which spheres need no drawing. SetCamera
 * derives the view's planes once, and OutsideView measures against them; BehindOccluder instead
 * projects a box around the sphere to pixels, using the size from SetFrame. Both setters must run
 * before the answers fit a frame. Doubtful cases count as visible, so a sphere may be kept
 * needlessly near a corner of the view.
 */
#include "engine/render/FrameView.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace Engine {

void FrameView::SetFrame(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
}

void FrameView::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    _view = view;
    _projection = projection;
    _viewProjection = projection * view;
    _cameraPosition = glm::vec3(glm::inverse(view)[3]);
    // Gribb and Hartmann: each clip plane is a sum or difference of the matrix's rows.
    const glm::mat4 m = glm::transpose(_viewProjection);
    // After the transpose m[i] is a row: w + x >= 0 and w - x >= 0 bound left and right, and
    // likewise for y and z.
    for (int axis = 0; axis < 3; ++axis) {
        _frustum[static_cast<std::size_t>(axis * 2)] = m[3] + m[axis];
        _frustum[static_cast<std::size_t>(axis * 2 + 1)] = m[3] - m[axis];
    }
    for (glm::vec4& plane : _frustum) {
        // Unit normals make the plane test a distance in world units, comparable with a radius.
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
}

bool FrameView::OutsideView(glm::vec3 centre, float radius) const {
    return std::any_of(_frustum.begin(), _frustum.end(),
                       [&](const glm::vec4& plane) { return glm::dot(glm::vec3(plane), centre) + plane.w < -radius; });
}

std::optional<FrameView::PixelBox> FrameView::Projected(glm::vec3 low, glm::vec3 high) const {
    glm::vec2 least(1e30f);
    glm::vec2 most(-1e30f);
    // The three bits pick the corner: 5 takes high x, low y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                           (corner & 4) != 0 ? high.z : low.z);
        const glm::vec4 clip = _viewProjection * glm::vec4(at, 1.0f);
        // Dividing by a zero or negative w would blow up or mirror the corner.
        if (clip.w <= 1e-4f) {
            return std::nullopt;
        }
        least = glm::min(least, glm::vec2(clip) / clip.w);
        most = glm::max(most, glm::vec2(clip) / clip.w);
    }
    const auto width = static_cast<float>(_width);
    const auto height = static_cast<float>(_height);
    // Pixel y runs downwards, so the largest clip y gives the top: 0.5 in a frame 600 high is row
    // 150.
    return PixelBox{(least.x * 0.5f + 0.5f) * width, (0.5f - most.y * 0.5f) * height, (most.x * 0.5f + 0.5f) * width,
                    (0.5f - least.y * 0.5f) * height};
}

bool FrameView::BehindOccluder(glm::vec3 centre, float radius, std::span<const PixelRect> occluders) const {
    if (occluders.empty() || _width <= 0 || _height <= 0) {
        return false;
    }
    const std::optional<PixelBox> box = Projected(centre - radius, centre + radius);
    return box && std::any_of(occluders.begin(), occluders.end(), [&](const PixelRect& rect) {
               return box->left >= rect.x && box->right <= rect.x + rect.width && box->top >= rect.y &&
                      box->bottom <= rect.y + rect.height;
           });
}

}  // namespace Engine
