// How a frame's camera sees the world, for deciding what to draw: the planes of its view, where a
// world box falls on the frame, and whether a sphere lies wholly outside the view or wholly behind
// one of the interface's opaque rectangles. Every render device culls by it, so what the null
// device keeps of a frame is what the GL device draws.
#pragma once

#include <array>
#include <optional>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PixelRect.h"

namespace Engine {

class FrameView {
public:
    // Frame pixels from the top-left corner.
    struct PixelBox {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    void SetFrame(int width, int height);
    // World to view, view to clip (GL conventions).
    void SetCamera(const glm::mat4& view, const glm::mat4& projection);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const glm::mat4& View() const { return _view; }
    const glm::mat4& Projection() const { return _projection; }
    const glm::mat4& ViewProjection() const { return _viewProjection; }
    glm::vec3 CameraPosition() const { return _cameraPosition; }

    // Whether the sphere lies wholly outside one of the view's planes.
    bool OutsideView(glm::vec3 centre, float radius) const;
    // Where the camera shows a world box; none when the box reaches behind the camera.
    std::optional<PixelBox> Projected(glm::vec3 low, glm::vec3 high) const;
    // Whether the box around the sphere, as the camera sees it, lies inside one of the rectangles;
    // never for one reaching behind the camera.
    bool BehindOccluder(glm::vec3 centre, float radius, std::span<const PixelRect> occluders) const;
    // Along the camera's view, to a point.
    float Distance(glm::vec3 point) const { return -(_view * glm::vec4(point, 1.0f)).z; }

private:
    int _width = 0;
    int _height = 0;
    glm::mat4 _view{1.0f};
    glm::mat4 _projection{1.0f};
    glm::mat4 _viewProjection{1.0f};
    glm::vec3 _cameraPosition{0.0f};
    std::array<glm::vec4, 6> _frustum{};  // planes facing inwards
};

}  // namespace Engine
