#pragma once
// MeshRenderer: draws a shared mesh through its object's transform with its material.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);
  /// A primitive mesh (Primitives.h).
  explicit MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material = nullptr);

  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

  /// The mesh's bounds carried into world space (a zero box at the object without a mesh).
  Bounds WorldBounds() const override;

 protected:
  void CollectDraws(const Camera& camera, std::vector<DrawCall>& out) override;

 private:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
