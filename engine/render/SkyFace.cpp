// Sky cube faces: names and direction mapping.
#include "engine/render/SkyFace.h"

#include <cmath>

namespace Engine {

// Ties each sky face to its material property names and to the directions it covers. The name
// table is indexed by the enum's number, so both must keep the same order. SkyFaceDirection turns
// a texture coordinate into a point on the cube and SkyFaceFor undoes it, so a sign changed in one
// must change in the other.
std::string SkyTextureProperty(SkyFace face, SkySlot slot) {
    static constexpr const char* Names[6] = {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"};
    std::string name = Names[static_cast<int>(face)];
    if (slot == SkySlot::Second) name += '2';
    return name;
}

glm::vec3 SkyFaceDirection(SkyFace face, float u, float v) {
    const float a = 2.0f * u - 1.0f;  // left to right on the picture
    const float b = 1.0f - 2.0f * v;  // bottom to top on the picture
    switch (face) {
        case SkyFace::Front: return {a, b, 1.0f};
        case SkyFace::Back: return {-a, b, -1.0f};
        case SkyFace::Left: return {-1.0f, b, a};
        case SkyFace::Right: return {1.0f, b, -a};
        case SkyFace::Up: return {a, 1.0f, -b};
        case SkyFace::Down: return {a, -1.0f, b};
    }
    return {0.0f, 0.0f, 1.0f};
}

// Dividing by the largest component puts the direction back on the cube; on a tie x wins over y
// and z, and y over z. For (2, 1, 0) that is Right with a = 0 and b = 0.5, so uv is (0.5, 0.25).
SkyFace SkyFaceFor(glm::vec3 d, glm::vec2& uv) {
    const glm::vec3 m = glm::abs(d);
    SkyFace face;
    float a;
    float b;
    if (m.x >= m.y && m.x >= m.z) {
        face = d.x > 0.0f ? SkyFace::Right : SkyFace::Left;
        a = d.x > 0.0f ? -d.z / m.x : d.z / m.x;
        b = d.y / m.x;
    } else if (m.y >= m.z) {
        face = d.y > 0.0f ? SkyFace::Up : SkyFace::Down;
        a = d.x / m.y;
        b = d.y > 0.0f ? -d.z / m.y : d.z / m.y;
    } else {
        face = d.z > 0.0f ? SkyFace::Front : SkyFace::Back;
        a = d.z > 0.0f ? d.x / m.z : -d.x / m.z;
        b = d.y / m.z;
    }
    uv = glm::vec2((a + 1.0f) * 0.5f, (1.0f - b) * 0.5f);
    return face;
}

}  // namespace Engine
