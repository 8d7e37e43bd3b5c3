// Perspective projection done by hand in the camera's own frame (x right, y up, z forward), so the
// viewport and ray queries need no matrices; the matrices are only for the renderer.
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979323846f;

// Half the vertical angle, as a tangent: degrees * Pi / 360 is the half angle in radians, so 60
// degrees gives tan 30, about 0.577. The clamp keeps the half angle below 90 degrees, where the
// tangent would run off to infinity, and above zero, since callers divide by the result.
float TanHalfFov(const Camera& camera) {
    const float degrees = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
    return std::tan(degrees * Pi / 360.0f);
}

}  // namespace

float Camera::Aspect() const noexcept {
    if (aspectOverride > 0.0f) return aspectOverride;
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    float depth = local.z;
    // Keeps the divisions below finite for a point level with the camera, without changing its
    // side. The returned z is still the untouched local.z.
    if (std::fabs(depth) < 1e-7f) depth = depth < 0.0f ? -1e-7f : 1e-7f;
    const float tanHalf = TanHalfFov(*this);
    // A point behind the camera has a negative depth, so its x and y come out mirrored; a caller
    // must look at the sign of z before using them.
    const float x = local.x / (depth * tanHalf * Aspect());
    const float y = local.y / (depth * tanHalf);
    return glm::vec3((x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return glm::vec3(viewport.x * static_cast<float>(Screen::Width()),
                     viewport.y * static_cast<float>(Screen::Height()), viewport.z);
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float tanHalf = TanHalfFov(*this);
    // Undoes WorldToViewportPoint by multiplying with the depth instead of dividing. At depth 0
    // every x and y gives the camera's own position.
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z,
                          (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(glm::vec3(screen.x / static_cast<float>(Screen::Width()),
                                          screen.y / static_cast<float>(Screen::Height()), screen.z));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const float tanHalf = TanHalfFov(*this);
    // With z = 1 the direction covers one unit of depth per step, so scaling it by nearClipPlane
    // puts the origin on the near plane itself, also away from the centre of the view.
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& transform = GetTransform();
    const glm::vec3 direction = transform.Rotation() * local;
    return Ray(transform.Position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const { return ViewportPointToRay(screen / Screen::Size()); }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    glm::mat4 cameraToWorld = glm::mat4_cast(transform.Rotation());
    // Built from rotation and position alone, so a scale on the object does not enter the view.
    cameraToWorld[3] = glm::vec4(transform.Position(), 1.0f);
    // Our cameras look along +z; GL eye space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // The same clamp as TanHalfFov, so drawing and point queries agree; glm takes the full angle
    // in radians.
    return glm::perspective(std::clamp(fieldOfView, 0.01f, 179.0f) * Pi / 180.0f, Aspect(), nearClipPlane,
                            farClipPlane);
}

Camera* Camera::Main() {
    const Scene* scene = Scene::Active();
    return scene != nullptr ? Main(*scene) : nullptr;
}

Camera* Camera::Main(const Scene& scene) { return scene.FindFirstTagged<Camera>(Tags::MainCamera); }

}  // namespace Engine
