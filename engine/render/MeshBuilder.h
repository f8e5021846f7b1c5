#pragma once
// MeshBuilder: makes small low-poly meshes out of pieces (boxes, cylinders, spheres, capsules,
// cones, quads, triangles, other meshes). Every piece gets its own vertices per face, so each
// face is flat shaded; each piece has one vertex colour. Pieces are placed through the
// current transform (SetTransform), in the mesh's local space.
//
//   auto mesh = MeshBuilder().AddBox({0, 0.5f, 0}, {1, 1, 1}, Colors::Red)
//                            .AddCylinder({0, 1.5f, 0}, 0.2f, 1.0f, 8).Build("Post");
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshBuilder {
 public:
  MeshBuilder();

  /// Transform applied to the pieces added from now on (identity at start).
  MeshBuilder& SetTransform(const Matrix4& matrix);
  MeshBuilder& ResetTransform() { return SetTransform(Matrix4(1.0f)); }

  /// A triangle wound clockwise seen from its front.
  MeshBuilder& AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color = Colors::White);
  /// A quad of four corners in clockwise order seen from its front (e.g. bottom-left,
  /// top-left, top-right, bottom-right); uvs (0,0), (0,1), (1,1), (1,0).
  MeshBuilder& AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Color& color = Colors::White);
  /// An axis-aligned box (before the current transform) of full size `size`.
  MeshBuilder& AddBox(const Vector3& center, const Vector3& size, const Color& color = Colors::White);
  /// A cylinder along +y centred on `center`, `height` tall, with `segments` flat sides (>= 3).
  MeshBuilder& AddCylinder(const Vector3& center, float radius, float height, int segments = 12,
                           const Color& color = Colors::White);
  /// A cone along +y: base circle at center.y - height/2, tip at center.y + height/2.
  MeshBuilder& AddCone(const Vector3& center, float radius, float height, int segments = 12,
                       const Color& color = Colors::White);
  /// A sphere of `segments` around (>= 3) and `rings` from pole to pole (>= 2).
  MeshBuilder& AddSphere(const Vector3& center, float radius, int segments = 12, int rings = 8,
                         const Color& color = Colors::White);
  /// A capsule along +y, `height` tall including its two half-sphere ends (height >= 2 radius).
  MeshBuilder& AddCapsule(const Vector3& center, float radius, float height, int segments = 12, int rings = 8,
                          const Color& color = Colors::White);
  /// Another mesh's triangles through `matrix` (then the current transform). Its own vertex
  /// colours are multiplied by `color`.
  MeshBuilder& AddMesh(const Mesh& mesh, const Matrix4& matrix = Matrix4(1.0f), const Color& color = Colors::White);

  int VertexCount() const { return static_cast<int>(mesh->positions.size()); }
  /// The finished mesh (bounds computed). The builder starts again empty.
  std::shared_ptr<Mesh> Build(std::string name = "Mesh");

 private:
  // A triangle whose winding is turned so that its front faces along `outward`.
  void AddFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward, const Color& color);
  void AddFacingQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward,
                     const Color& color);
  void Push(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& color);
  // Sphere-like surface: ring r spans latitudes; yOffset pushes the halves apart (capsules).
  void AddRoundBody(const Vector3& center, float radius, float halfCylinder, int segments, int rings,
                    const Color& color);

  std::shared_ptr<Mesh> mesh;
  Matrix4 transform{1.0f};
  Matrix4 normalMatrix{1.0f};
};

}  // namespace Engine
