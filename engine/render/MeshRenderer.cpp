/*
 * Supplies one shared mesh to the renderer base as a world-space box and a draw call. Both read
 * the object's transform at the time of the call, so neither holds a stale placement.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh(std::move(mesh)) {
  SetSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : MeshRenderer(Primitives::Get(primitive), std::move(material)) {}

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return Bounds(transform().Position(), Vector3(0));
  return mesh->LocalBounds().Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawCall>& out) {
  // A missing or index-free mesh adds no draw at all.
  if (!mesh || mesh->indices.empty()) return;
  out.push_back(MakeDraw(mesh.get(), transform().LocalToWorldMatrix()));
}

}  // namespace Engine
