#pragma once
// Maths types of the engine. Axes: +x right, +y up, +z forward (the course runs along +z).
// Angles given to the engine's API are in degrees unless a name says radians.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Elementary.h"

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
/// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Yellow{1, 0.92f, 0.016f, 1};
}  // namespace Colors

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where `value` lies between `a` and `b`, as 0..1 (clamped); 0 when a == b.
float InverseLerp(float a, float b, float value);
/// `t` wrapped into [0, length): Repeat(7, 3) is 1, Repeat(-1, 3) is 2. `length` > 0.
float Repeat(float t, float length);
/// `current` moved towards `target` by at most `maxDelta`, never past it. A negative
/// `maxDelta` moves away.
float MoveTowards(float current, float target, float maxDelta);
/// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`, never
/// past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
/// Eases `current` towards `target` like a critically damped spring that arrives in about
/// `smoothTime` seconds (at least 0.0001), never faster than `maxSpeed` units a second and
/// never overshooting. `velocity` carries the motion between calls: start it at 0 and pass
/// the same variable every frame. A `deltaTime` of 0 or less changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// SmoothDamp for points; `maxSpeed` bounds the length of the velocity.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
}  // namespace Mathf

/// Rotation from Euler angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
Quaternion EulerToQuaternion(const Vector3& degrees);
/// Euler angles in degrees, each in [0, 360), of the convention of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& q);
/// Rotation that turns +z towards `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
/// Angle axis rotation, angle in degrees.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation by `radians` about `axis`, which must have length 1.
Quaternion AngleAxisRadians(float radians, const Vector3& axis);
/// Spherical interpolation from `a` (t = 0) to `b` (t = 1) along the shorter arc; nearly equal
/// rotations interpolate linearly.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// `m` followed by (applied after, in its space) a rotation by `radians` about `axis` (any
/// length above 0).
Matrix4 Rotate(const Matrix4& m, float radians, const Vector3& axis);
/// Perspective projection (right-handed view space looking down -z, clip depth -1..1) with a
/// vertical field of view in radians.
Matrix4 Perspective(float fovYRadians, float aspect, float nearClip, float farClip);

}  // namespace Engine
