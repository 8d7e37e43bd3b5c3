// Angles, rotations and easing for the game's motion.
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

namespace {

// Brings any angle into [0, 360). fmod keeps the sign of its input, so -30 stays -30 and becomes
// 330 once 360 is added, while 725 becomes 5.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can come back as exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat Euler(glm::vec3 degrees) {
    const glm::quat aboutX = glm::angleAxis(degrees.x * Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat aboutY = glm::angleAxis(degrees.y * Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat aboutZ = glm::angleAxis(degrees.z * Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(aboutY * aboutX * aboutZ);
}

glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }

glm::vec3 EulerAngles(glm::quat rotation) {
    // R = Ry * Rx * Rz gives m[row 1][col 2] = -sin x, m[0][2] = sin y cos x, m[2][2] = cos y cos x,
    // m[1][0] = cos x sin z, m[1][1] = cos x cos z. glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push this element just past 1, and asin would then return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x, y, z;
    // Within about a quarter of a degree of straight up or down, cos x is nearly 0, so the atan2
    // pairs used below would read little but rounding noise. With the roll fixed at 0 the first
    // column is (cos y, 0, -sin y), which still gives the heading.
    if (std::fabs(sinX) > 0.99999f) {
        x = std::asin(sinX);
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    } else {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    // An axis too short to normalise yields the identity (w comes first) instead of a division by
    // zero.
    if (length < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(degrees * Deg2Rad, axis / length);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / forwardLength;
    glm::vec3 right = glm::cross(up, f);
    // A zero `up` lands here as well, since its cross product is zero too.
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: any right-angled up will do; pick one that is stable.
        const glm::vec3 fallbackUp = std::fabs(f.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        right = glm::cross(fallbackUp, f);
    }
    right = glm::normalize(right);
    // f and right are perpendicular unit vectors, so this product is already unit length.
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float Angle(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle: 0.7071 gives 45, doubled to 90 degrees.
    const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Angles below about 0.16 degrees come back as exactly 0, which RotateTowards tests for.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Rad2Deg;
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * Rad2Deg;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Snaps to the target, and keeps the division below away from zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3.
    const float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test matters when maxDistance is negative: the first test then fails and the
    // division would be by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float currentDegrees, float targetDegrees) {
    float delta = WrapDegrees(targetDegrees - currentDegrees);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works with a above b: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float SmoothStep(float x) {
    const float t = Clamp01(x);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace Engine::Math
