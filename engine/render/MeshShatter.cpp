/*
 * Turns a renderer's mesh into loose pieces. The first overload finds the renderer; the second
 * bakes the triangles into world space, splits large ones, then fills a ShatterEffect on a new
 * object with one piece per triangle. The source mesh is just read.
 */
#include "engine/render/MeshShatter.h"

#include <vector>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShatterEffect.h"

namespace Engine {

namespace {

struct Tri {
  Vector3 p[3];
  Color c[3];
};

}  // namespace

GameObject* MeshShatter::Shatter(const MaterialPropertyBlock* overrides) {
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) {
    Log::Warning("MeshShatter.Shatter: no mesh renderer on '" + gameObject().Name() + "'");
    return nullptr;
  }
  return Shatter(*renderer, overrides);
}

GameObject* MeshShatter::Shatter(MeshRenderer& renderer, const MaterialPropertyBlock* overrides) {
  const auto& mesh = renderer.SharedMesh();
  if (!mesh || mesh->indices.empty()) {
    Log::Warning("MeshShatter.Shatter: '" + renderer.gameObject().Name() + "' has no mesh to break");
    return nullptr;
  }
  const Matrix4& m = renderer.transform().LocalToWorldMatrix();
  std::vector<Tri> tris;
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    Tri t;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t v = mesh->indices[i + static_cast<size_t>(k)];
      // World positions carry the renderer's place, rotation and scale into the pieces.
      t.p[k] = Vector3(m * Vector4(mesh->positions[v], 1.0f));
      t.c[k] = v < mesh->colors.size() ? mesh->colors[v] : Colors::White;
    }
    tris.push_back(t);
  }
  // Split the largest triangles at their longest edge until there are enough pieces.
  while (static_cast<int>(tris.size()) < minPieces) {
    size_t best = 0;
    float bestArea = -1;
    for (size_t i = 0; i < tris.size(); ++i) {
      const float area = glm::length(glm::cross(tris[i].p[1] - tris[i].p[0], tris[i].p[2] - tris[i].p[0]));
      if (area > bestArea) bestArea = area, best = i;
    }
    // Stops early when what is left has practically no area, so there may be fewer than minPieces.
    // It also covers an empty list, where bestArea is still -1 and tris[best] would not exist.
    if (bestArea <= 1e-8f) break;
    Tri t = tris[best];
    int e = 0;  // longest edge from corner e to e + 1
    float longest = -1;
    for (int k = 0; k < 3; ++k) {
      const float l = glm::length(t.p[(k + 1) % 3] - t.p[k]);
      if (l > longest) longest = l, e = k;
    }
    const int a = e, b = (e + 1) % 3;
    const Vector3 mid = (t.p[a] + t.p[b]) * 0.5f;
    const Color midColor = (t.c[a] + t.c[b]) * 0.5f;
    // Each half keeps two old corners and takes the midpoint in place of the third, so both keep
    // the winding. If e is 2, the split edge runs from corner 2 to corner 0.
    Tri first = t, second = t;
    first.p[b] = mid;
    first.c[b] = midColor;
    second.p[a] = mid;
    second.c[a] = midColor;
    tris[best] = first;
    tris.push_back(second);
  }

  GameObject& go = world().CreateGameObject(renderer.gameObject().Name() + " (shatter)");
  go.SetLayer(renderer.gameObject().Layer());
  ShatterEffect& effect = go.AddComponent<ShatterEffect>();
  effect.SetSharedMaterial(renderer.SharedMaterial());
  effect.SetPropertyBlock(overrides ? *overrides : [&] {
    MaterialPropertyBlock own;
    renderer.GetPropertyBlock(own);
    return own;
  }());
  effect.SetLifetime(lifetime);
  effect.SetFadeTime(fadeTime);
  const Vector3 origin = renderer.WorldBounds().Center();
  for (const Tri& t : tris) {
    ShatterEffect::Piece piece;
    piece.center = (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
    // Corners are stored relative to the centroid, so a piece can turn about its own middle.
    for (int k = 0; k < 3; ++k) piece.corners[k] = t.p[k] - piece.center;
    Vector3 n = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
    piece.normal = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
    piece.color = (t.c[0] + t.c[1] + t.c[2]) / 3.0f;
    Vector3 out = piece.center - origin;
    // A piece right at the centre has no outward direction and flies along its normal instead.
    out = glm::length(out) > 1e-5f ? glm::normalize(out) : piece.normal;
    piece.velocity = out * force * Random::Range(0.5f, 1.0f) + Vector3(0, upward * Random::Value(), 0);
    Vector3 axis(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    // An axis this short can't be normalised reliably.
    if (glm::length(axis) < 1e-3f) axis = Vector3(0, 1, 0);
    // The vector's direction is the axis and its length the speed in radians per second: 540
    // degrees gives 2.83 to 9.42.
    piece.spin = glm::normalize(axis) * spinDegrees * Mathf::Deg2Rad * Random::Range(0.3f, 1.0f);
    effect.Pieces().push_back(piece);
  }
  return &go;
}

}  // namespace Engine
