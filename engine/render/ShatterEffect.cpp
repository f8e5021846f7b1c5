/*
 * Moves loose triangles under gravity and spin, fades them out and destroys their object at the
 * end of its lifetime. Simulate advances the pieces; CollectDraws then bakes them into one mesh,
 * so the whole effect costs one draw per camera.
 */
#include "engine/render/ShatterEffect.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Engine {

ShatterEffect::ShatterEffect() { SetSimulated(true); }

// With lifetime 2 and fadeTime 0.5, opacity is 1 until age 1.5, 0.5 at 1.75 and 0 at 2.
float ShatterEffect::Opacity() const {
  if (fadeTime <= 0) return age >= lifetime ? 0.0f : 1.0f;
  return Mathf::Clamp01((lifetime - age) / fadeTime);
}

void ShatterEffect::Simulate(float dt) {
  age += dt;
  for (Piece& p : pieces) {
    p.velocity.y -= gravity * dt;
    p.center += p.velocity * dt;
    const float angle = glm::length(p.spin) * dt;
    // Without spin there is no axis, and normalising a zero vector would give NaN.
    if (angle > 0) p.rotation = glm::normalize(AngleAxisRadians(angle, glm::normalize(p.spin)) * p.rotation);
  }
  if (age >= lifetime && !gameObject().IsDestroyPending()) world().Destroy(gameObject());
}

Bounds ShatterEffect::WorldBounds() const {
  if (pieces.empty()) return Bounds(Vector3(0), Vector3(0));
  Bounds b(pieces.front().center, Vector3(0));
  float reach = 0;
  for (const Piece& p : pieces) {
    b.Encapsulate(p.center);
    for (const Vector3& c : p.corners) reach = std::max(reach, glm::length(c));
  }
  // The longest corner offset pads every side, so the box holds the pieces however they are
  // rotated.
  b.SetExtents(b.Extents() + Vector3(reach));
  return b;
}

void ShatterEffect::CollectDraws(const Camera&, std::vector<DrawCall>& out) {
  const float opacity = Opacity();
  if (pieces.empty() || opacity <= 0) return;
  drawMesh.positions.clear();
  drawMesh.normals.clear();
  drawMesh.colors.clear();
  drawMesh.uvs.clear();
  drawMesh.indices.clear();
  for (const Piece& p : pieces) {
    const auto base = static_cast<std::uint32_t>(drawMesh.positions.size());
    const Vector3 n = p.rotation * p.normal;
    for (const Vector3& c : p.corners) {
      drawMesh.positions.push_back(p.center + p.rotation * c);
      drawMesh.normals.push_back(n);
      drawMesh.colors.push_back(p.color);
      drawMesh.uvs.push_back(Vector2(0));
    }
    drawMesh.indices.insert(drawMesh.indices.end(), {base, base + 1, base + 2});
  }
  // The version has to move, or a back end would keep drawing its earlier upload. Vertices are
  // already in world space, hence the identity model matrix.
  drawMesh.MarkModified();
  DrawCall d = MakeDraw(&drawMesh, Matrix4(1.0f));
  d.cullBack = false;  // thin pieces show both sides as they tumble
  d.color.a *= opacity;
  d.blended = d.blended || d.color.a < 0.999f;
  if (d.blended) d.depthWrite = false;
  out.push_back(d);
}

}  // namespace Engine
