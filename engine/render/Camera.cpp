/*
 * Converts points between world, viewport and pixel space for one view, and ties that view to its
 * world's render system. Conversions are worked out afresh from the transform, the projection
 * settings and PixelRect(), so no cached matrix has to be refreshed after a setter. World points
 * go out through the view and projection matrices; the way back rebuilds the point from the half
 * sizes of the view and the object's pose. Enabling registers the camera with the render system,
 * disabling unregisters it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  RenderSystem* system = World::Current().FindSystem<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

// Draw order depends on this value, so the render system is told of the change; in a world without
// one only the field is set.
void Camera::SetDepth(float value) {
  depth = value;
  if (RenderSystem* system = world().FindSystem<RenderSystem>()) system->CameraOrderChanged();
}

int Camera::TargetWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }
int Camera::TargetHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }

RectInt Camera::PixelRect() const {
  const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
  const float x0 = Mathf::Clamp01(viewportRect.x), y0 = Mathf::Clamp01(viewportRect.y);
  const float x1 = Mathf::Clamp01(viewportRect.x + viewportRect.width);
  const float y1 = Mathf::Clamp01(viewportRect.y + viewportRect.height);
  RectInt r;
  // Edges are rounded and the size is their difference, so viewports sharing an edge leave no gap.
  // On a 101 pixel wide target the left half gets x 0, width 51 and the right half x 51, width 50.
  r.x = static_cast<int>(std::lround(x0 * w));
  r.y = static_cast<int>(std::lround(y0 * h));
  // At least one pixel each way keeps Aspect() from dividing by zero when the rectangle is empty.
  r.width = std::max(1, static_cast<int>(std::lround(x1 * w)) - r.x);
  r.height = std::max(1, static_cast<int>(std::lround(y1 * h)) - r.y);
  return r;
}

float Camera::Aspect() const {
  const RectInt r = PixelRect();
  return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4 Camera::WorldToCameraMatrix() const {
  // Camera pose without scale; view space is mirrored in z so that forward becomes -z.
  const Transform& t = transform();
  const Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return Perspective(fieldOfView * Mathf::Deg2Rad, aspect, nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 clip = ProjectionMatrix() * WorldToCameraMatrix() * Vector4(world, 1.0f);
  const float distance = glm::dot(world - transform().Position(), transform().Forward());
  // In perspective, w is zero on the camera's own plane; the tiny substitute keeps the division
  // finite. The returned z is negative for points behind the camera.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, distance);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const RectInt r = PixelRect();
  return Vector3(static_cast<float>(r.x) + v.x * static_cast<float>(r.width),
                 static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const RectInt r = PixelRect();
  return Vector3((s.x - static_cast<float>(r.x)) / static_cast<float>(r.width),
                 (s.y - static_cast<float>(r.y)) / static_cast<float>(r.height), s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // The point in camera space (+z forward) at distance v.z, then out through the pose.
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
    halfW = orthographicSize * Aspect();
  } else {
    // The perspective half height grows with distance: at 60 degrees and z 10 it is tan(30) * 10,
    // about 5.77 units.
    halfH = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * v.z;
    halfW = halfH * Aspect();
  }
  const Transform& t = transform();
  return t.Position() + t.Rotation() * Vector3(nx * halfW, ny * halfH, v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // The near distance replaces v.z. Perspective rays fan out from the camera position,
  // orthographic ones all run along forward.
  const Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClip));
  if (orthographic) return Ray(nearPoint, transform().Forward());
  return Ray(nearPoint, nearPoint - transform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() { world().GetSystem<RenderSystem>().RenderCamera(*this); }

void Camera::OnEnable() { world().GetSystem<RenderSystem>().Register(this); }

void Camera::OnDisable() {
  if (RenderSystem* system = world().FindSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace Engine
