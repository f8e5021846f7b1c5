#pragma once
// Primitives: the shared primitive meshes, made once and never changed (copy one before
// editing it). Sizes, in the mesh's local space, centred on the origin unless said:
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, 2 tall along y
//   Capsule   diameter 1, 2 tall along y (half-sphere ends included)
//   Plane     10 x 10 in x and z, facing +y
//   Quad      1 x 1 in x and y, facing -z (towards a camera that looks along +z); uv (0,0) at
//             its bottom-left corner
#include <memory>

#include "engine/render/Mesh.h"

namespace Engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class Primitives {
 public:
  static std::shared_ptr<Mesh> Get(PrimitiveType type);
  static std::shared_ptr<Mesh> Cube() { return Get(PrimitiveType::Cube); }
  static std::shared_ptr<Mesh> Sphere() { return Get(PrimitiveType::Sphere); }
  static std::shared_ptr<Mesh> Cylinder() { return Get(PrimitiveType::Cylinder); }
  static std::shared_ptr<Mesh> Capsule() { return Get(PrimitiveType::Capsule); }
  static std::shared_ptr<Mesh> Plane() { return Get(PrimitiveType::Plane); }
  static std::shared_ptr<Mesh> Quad() { return Get(PrimitiveType::Quad); }
};

}  // namespace Engine
