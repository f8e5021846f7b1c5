/*
 * Gives drawable elements their shared geometry, colour and hit test. ScreenCorners and Contains
 * both start from the rectangle and world matrix of the cached RectTransform, one mapping corners
 * out to the screen, the other mapping a screen point back in. The base Populate draws one
 * untextured quad in the final colour.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

void Graphic::Awake() { rect = &RectTransform::Of(gameObject()); }

RectTransform& Graphic::rectTransform() const {
  // Covers calls made before Awake has filled the cache.
  if (!rect) rect = &RectTransform::Of(gameObject());
  return *rect;
}

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the top without stopping, so the outermost of nested canvases wins.
  for (const GameObject* o = &gameObject(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

Color Graphic::FinalColor(float alpha) const {
  Color c = color * tint;
  c.a *= alpha;
  return c;
}

void Graphic::ScreenCorners(Vector2 out[4]) const {
  const RectTransform& r = rectTransform();
  const Matrix4& m = r.transform().LocalToWorldMatrix();
  const Rect rc = r.GetRect();
  const Vector2 c[4] = {
      {rc.x, rc.y}, {rc.x, rc.y + rc.height}, {rc.x + rc.width, rc.y + rc.height}, {rc.x + rc.width, rc.y}};
  for (int i = 0; i < 4; ++i) out[i] = Vector2(m * Vector4(c[i].x, c[i].y, 0, 1));
}

bool Graphic::Contains(Vector2 screenPoint) const {
  const RectTransform& r = rectTransform();
  const Matrix4& m = r.transform().LocalToWorldMatrix();
  // The screen point is a ray along z; meet it with the rectangle's plane in its own space.
  const float det = glm::determinant(m);
  // A matrix flattened by a zero scale has no inverse, so nothing can hit it.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  const Matrix4 inv = glm::inverse(m);
  const Vector3 origin = Vector3(inv * Vector4(screenPoint.x, screenPoint.y, 0, 1));
  const Vector3 dir = Vector3(inv * Vector4(0, 0, 1, 0));
  // Here the rectangle is seen edge-on, and the division below would blow up.
  if (std::abs(dir.z) < 1e-9f) return false;
  // Solves origin.z + t * dir.z = 0: origin.z 6 and dir.z 2 give t = -3.
  const float t = -origin.z / dir.z;
  const Vector2 local(origin.x + dir.x * t, origin.y + dir.y * t);
  return r.GetRect().Contains(local);
}

void Graphic::Populate(UiDrawList& list, float alpha) const {
  const Color c = FinalColor(alpha);
  if (c.a <= 0) return;
  Vector2 p[4];
  ScreenCorners(p);
  list.AddQuad(p, {0, 0}, {1, 1}, c, {});
}

}  // namespace Engine
