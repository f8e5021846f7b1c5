#pragma once
// Mesh: triangles with per-vertex position, normal, colour and texture coordinate, in the
// mesh's local space. Front faces wind clockwise seen from the front (the side their normal
// points to). Low-poly meshes of the engine repeat vertices per face so that each face has
// its own normal: flat shading comes from the data. Colours default to white when absent.
// Share meshes through std::shared_ptr; after changing the arrays call MarkModified() (and
// RecalculateBounds()) so back ends upload them again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderResource.h"

namespace Engine {

class Mesh : public RenderResource {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  std::vector<Vector3> positions;
  /// One per position (or empty: RecalculateNormals makes them).
  std::vector<Vector3> normals;
  /// One per position, or empty for white.
  std::vector<Color> colors;
  /// One per position, or empty for (0, 0).
  std::vector<Vector2> uvs;
  /// Three per triangle.
  std::vector<std::uint32_t> indices;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

  /// Local-space box around every position.
  const Bounds& LocalBounds() const { return bounds; }
  void RecalculateBounds();
  /// Face normals: each vertex gets the normalised sum of the normals of its triangles.
  void RecalculateNormals();
  /// Empties every array.
  void Clear();

 private:
  std::string name;
  Bounds bounds;
};

}  // namespace Engine
