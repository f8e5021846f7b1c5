/*
 * Builds each primitive mesh on its first request and hands out the same shared object from then
 * on. Get looks in a static table indexed by the enum's value and calls Make only for an empty
 * slot.
 */
#include "engine/render/Primitives.h"

#include <array>

#include "engine/render/MeshBuilder.h"

namespace Engine {

namespace {
std::shared_ptr<Mesh> Make(PrimitiveType type) {
  MeshBuilder b;
  switch (type) {
    case PrimitiveType::Cube: return b.AddBox({0, 0, 0}, {1, 1, 1}).Build("Cube");
    case PrimitiveType::Sphere: return b.AddSphere({0, 0, 0}, 0.5f, 16, 10).Build("Sphere");
    case PrimitiveType::Cylinder: return b.AddCylinder({0, 0, 0}, 0.5f, 2.0f, 16).Build("Cylinder");
    case PrimitiveType::Capsule: return b.AddCapsule({0, 0, 0}, 0.5f, 2.0f, 16, 10).Build("Capsule");
    case PrimitiveType::Plane: return b.AddQuad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}).Build("Plane");
    case PrimitiveType::Quad:
      return b.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}).Build("Quad");
  }
  return b.Build("Empty");
}
}  // namespace

std::shared_ptr<Mesh> Primitives::Get(PrimitiveType type) {
  // One slot per PrimitiveType: a new type needs a larger array, or its index falls past the end.
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = Make(type);
  return slot;
}

}  // namespace Engine
