/*
 * Converts rotations between Euler degrees, quaternions and matrices, eases values towards targets
 * and builds a projection matrix. The trigonometry goes through Mathf's own functions instead of
 * the C library's, which keeps its bits the same on every host. Both Euler conversions depend on
 * one order, y * x * z, so neither can change alone. Nothing is kept between calls: SmoothDamp's
 * velocity belongs to the caller, who passes the same variable back on each step.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Quaternion EulerToQuaternion(const Vector3& degrees) {
  const Vector3 r = degrees * Mathf::Deg2Rad;
  const Quaternion qx = AngleAxisRadians(r.x, Vector3(1, 0, 0));
  const Quaternion qy = AngleAxisRadians(r.y, Vector3(0, 1, 0));
  const Quaternion qz = AngleAxisRadians(r.z, Vector3(0, 0, 1));
  // Applied to a vector, the rightmost factor acts first: z, then x, then y.
  return glm::normalize(qy * qx * qz);
}

namespace {
// Fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float Wrap360(float deg) {
  float d = Mathf::Fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle left by rounding, such as -0.0001, would otherwise read as almost 360
  // instead of 0.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 QuaternionToEuler(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]. Row 1, col 2 is -sin(x).
  const float sx = -m[2][1];
  float x, y, z;
  // The limit is reached about 0.26 degrees from straight up or down; below it the argument of
  // Asin also stays inside [-1, 1].
  if (std::fabs(sx) < 0.99999f) {
    x = Mathf::Asin(sx);
    y = Mathf::Atan2(m[2][0], m[2][2]);
    z = Mathf::Atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: pitch is +-90 degrees; put the whole remaining turn into y.
    x = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
    // At pitch +90 only y - z can be recovered: y = 50, z = 20 comes back as y = 30, z = 0. At -90
    // it is y + z.
    y = Mathf::Atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vector3(Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg));
}

// Builds an orthonormal basis whose columns are the images of local x, y and z, so +z turns to
// `forward`. A near-zero `forward` gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // `up` is parallel to `forward`, or nearly zero, so another axis stands in; the z axis serves
  // when `forward` itself lies along x.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

namespace Mathf {

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  // Also works for a > b: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  // floor, unlike truncation, wraps negative values upwards: t = -1, length = 3 gives -1 + 3 = 2.
  const float r = t - std::floor(t / length) * length;
  // Rounding can land a value just below a multiple of length on length itself.
  return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters when maxDistanceDelta is negative: the first test then fails even on the
  // target, and the division below would be by zero.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

namespace {
// The spring's decay over one step: an approximation of exp(-omega * dt) that stays stable
// for large steps.
float SpringDecay(float omega, float deltaTime) {
  const float x = omega * deltaTime;
  // For x = 1 this is 1 / 2.715 = 0.3683, against exp(-1) = 0.3679.
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = SpringDecay(omega, deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by shortening the gap the spring sees; `goal` is then nearer than `target`, which
  // the arrival test below still uses.
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Arrived or passed: stop on the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = SpringDecay(omega, deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  Vector3 change = current - target;
  const float length = glm::length(change);
  // Scales the whole vector, since clamping each axis would bend the path away from the target.
  if (length > maxChange && length > 0.0f) change *= maxChange / length;
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = goal + (change + temp) * decay;
  // A positive dot product means the output lies beyond the target as seen from the start.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Vector3(0.0f);
  }
  return output;
}

}  // namespace Mathf

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return AngleAxisRadians(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

// `axis` must already have unit length, or the result is not a unit quaternion; AngleAxis
// normalises it first.
Quaternion AngleAxisRadians(float radians, const Vector3& axis) {
  const float half = radians * 0.5f;
  const float s = Mathf::Sin(half);
  return Quaternion(Mathf::Cos(half), axis.x * s, axis.y * s, axis.z * s);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float cosine = glm::dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way.
  if (cosine < 0.0f) {
    to = -b;
    cosine = -cosine;
  }
  if (cosine > 1.0f - 1e-6f) {
    // Nearly the same rotation: sin(angle) is too small to divide by.
    return Quaternion(Mathf::LerpUnclamped(a.w, to.w, t), Mathf::LerpUnclamped(a.x, to.x, t),
                      Mathf::LerpUnclamped(a.y, to.y, t), Mathf::LerpUnclamped(a.z, to.z, t));
  }
  const float angle = Mathf::Acos(cosine);
  // For rotations 90 degrees apart `angle` is 45 degrees, so at t = 0.5 each weight is 0.3827 /
  // 0.7071 = 0.541.
  const float wa = Mathf::Sin((1.0f - t) * angle), wb = Mathf::Sin(t * angle);
  // sin(angle) from the cosine: sqrt((1 - c)(1 + c)), exact up to the square root's rounding.
  const double c = cosine;
  const float sine = static_cast<float>(std::sqrt((1.0 - c) * (1.0 + c)));
  return (a * wa + to * wb) / sine;
}

Matrix4 Rotate(const Matrix4& m, float radians, const Vector3& axisIn) {
  const float c = Mathf::Cos(radians), s = Mathf::Sin(radians);
  const Vector3 a = glm::normalize(axisIn);
  const Vector3 k = (1.0f - c) * a;
  Matrix4 r(1.0f);  // r[column][row]
  r[0][0] = c + k.x * a.x;
  r[0][1] = k.x * a.y + s * a.z;
  r[0][2] = k.x * a.z - s * a.y;
  r[1][0] = k.y * a.x - s * a.z;
  r[1][1] = c + k.y * a.y;
  r[1][2] = k.y * a.z + s * a.x;
  r[2][0] = k.z * a.x + s * a.y;
  r[2][1] = k.z * a.y - s * a.x;
  r[2][2] = c + k.z * a.z;
  // With m on the left, the turn happens in m's local space, before m's own transform.
  return m * r;
}

Matrix4 Perspective(float fovYRadians, float aspect, float nearClip, float farClip) {
  const float tanHalf = Mathf::Tan(fovYRadians * 0.5f);
  Matrix4 p(0.0f);
  p[0][0] = 1.0f / (aspect * tanHalf);
  p[1][1] = 1.0f / tanHalf;
  p[2][2] = -(farClip + nearClip) / (farClip - nearClip);
  // Sets w to -z, so the camera looks down -z and, after the divide, depth runs from -1 at
  // nearClip to 1 at farClip.
  p[2][3] = -1.0f;
  p[3][2] = -(2.0f * farClip * nearClip) / (farClip - nearClip);
  return p;
}

}  // namespace Engine
