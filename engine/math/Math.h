// Angles, rotations and easing used by the game's motion: degrees everywhere, glm underneath.
// Axes: y is up, z is forward, x is right; a positive turn about y turns forward towards +x.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

// Rotation from Euler angles in degrees, applied about z, then x, then y (roll, pitch, heading):
// q = Ry * Rx * Rz. EulerAngles is its inverse, each angle in [0, 360); with a pitch of ±90 degrees
// the roll reads 0 and the heading carries the whole turn.
glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
glm::vec3 EulerAngles(glm::quat rotation);

glm::quat AngleAxis(float degrees, glm::vec3 axis);

// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
// Identity for a zero forward; when forward and up are parallel another up is chosen.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// The angle between two rotations, in degrees (0..180).
float Angle(glm::quat a, glm::quat b);
// The angle between two directions, in degrees (0..180); 0 when either is zero.
float Angle(glm::vec3 from, glm::vec3 to);

// Turns `from` towards `to` by at most `maxDegrees`, along the shortest arc, never overshooting.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);
// Moves `current` towards `target` by at most `maxDistance`, never overshooting.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);

// Shortest signed difference between two headings, in degrees (-180..180].
float DeltaAngle(float currentDegrees, float targetDegrees);

float Clamp01(float value);
// Linear interpolation with t clamped to 0..1, and without the clamp.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float value);
// 3x² − 2x³ of x clamped to 0..1.
float SmoothStep(float x);

}  // namespace Engine::Math
