#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

TrailRenderer::TrailRenderer() {
  SetSimulated(true);
  SetSharedMaterial(Material::DefaultSprite());
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // A trail re-enabled somewhere else must not draw a streak from where it was.
  points.clear();
  hasLast = false;
}

void TrailRenderer::Simulate(float dt) {
  clock += dt;
  const float oldest = clock - duration;
  // Points older than the duration go (all of them at duration 0).
  points.erase(points.begin(),
               std::find_if(points.begin(), points.end(), [&](const Point& p) { return p.time > oldest; }));
  if (!emitting) return;
  // Measured from the last recorded point even after it expired, so a trail at rest empties.
  const Vector3 here = transform().Position();
  if (!hasLast || glm::length(here - lastRecorded) >= minVertexDistance) {
    points.push_back(Point{here, clock});
    lastRecorded = here;
    hasLast = true;
  }
}

Bounds TrailRenderer::WorldBounds() const {
  Bounds b(transform().Position(), Vector3(0));
  for (const Point& p : points) b.Encapsulate(p.position);
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  b.SetExtents(b.Extents() + Vector3(pad));
  return b;
}

void TrailRenderer::CollectDraws(const Camera& camera, std::vector<DrawCall>& out) {
  // The ribbon runs through the recorded points and on to the object while emitting.
  line.assign(points.begin(), points.end());
  if (emitting) {
    const Vector3 here = transform().Position();
    if (line.empty() || glm::length(here - line.back().position) > 1e-5f) line.push_back(Point{here, clock});
  }
  if (line.size() < 2 || duration <= 0) return;
  const Vector3 eye = camera.transform().Position();
  drawMesh.positions.clear();
  drawMesh.normals.clear();
  drawMesh.colors.clear();
  drawMesh.uvs.clear();
  drawMesh.indices.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    const Vector3 p = line[i].position;
    const Vector3 along = i + 1 < line.size() ? line[i + 1].position - p : p - line[i - 1].position;
    Vector3 side = glm::cross(along, eye - p);
    const float len = glm::length(side);
    side = len > 1e-6f ? side / len : Vector3(0, 1, 0);
    // 0 at the object (newest), 1 at the tail (a point about to expire).
    const float t = Mathf::Clamp01((clock - line[i].time) / duration);
    const float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
    const Color c = glm::mix(startColor, endColor, t);
    drawMesh.positions.push_back(p - side * half);
    drawMesh.positions.push_back(p + side * half);
    const Vector3 n = glm::normalize(eye - p);
    drawMesh.normals.insert(drawMesh.normals.end(), 2, n);
    drawMesh.colors.insert(drawMesh.colors.end(), 2, c);
    const float u = static_cast<float>(i) / static_cast<float>(line.size() - 1);
    drawMesh.uvs.push_back({u, 0});
    drawMesh.uvs.push_back({u, 1});
    if (i > 0) {
      const auto b = static_cast<std::uint32_t>(i * 2);
      drawMesh.indices.insert(drawMesh.indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
  }
  drawMesh.MarkModified();
  DrawCall d = MakeDraw(&drawMesh, Matrix4(1.0f));
  d.cullBack = false;
  d.blended = true;
  d.depthWrite = false;
  out.push_back(d);
}

}  // namespace Engine
