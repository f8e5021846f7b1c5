/*
 * Checks mesh geometry (size, winding, normals, colours) and the world bounds of a renderer.
 * ExpectOutwardFronts is the shared check: the stock primitives go through it as they are, and a
 * mesh put together by a MeshBuilder goes through it after a mirroring transform. The bounds test
 * steps no frame and reads the bounds straight after setting the transform, so they have to be
 * current by then.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// Every triangle winds clockwise seen from the side its vertex normals point to, and (for a
// convex closed shape around `centre`) faces away from the centre.
void ExpectOutwardFronts(const Mesh& mesh, const Vector3& centre, bool convex, const char* name) {
  // A multiple of three keeps i + 2 in range in the loop. A failed ASSERT leaves only this helper,
  // so the calling test carries on.
  ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
  int wrong = 0, inward = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
    const Vector3 face = glm::cross(b - a, c - a);
    // A triangle without area has a zero cross product, which the <= 0 tests below would count as
    // an error.
    if (glm::length(face) < 1e-9f) continue;
    if (glm::dot(face, mesh.normals[mesh.indices[i]]) <= 0) ++wrong;
    // The flat plane runs through the centre, so its centroids lie in the surface, the dot product
    // is 0 and each triangle would count as inward. Open shapes therefore pass convex = false.
    if (convex && glm::dot(face, (a + b + c) / 3.0f - centre) <= 0) ++inward;
  }
  EXPECT_EQ(wrong, 0) << name << ": triangles wound against their normals";
  EXPECT_EQ(inward, 0) << name << ": triangles facing inwards";
}

TEST(Primitives, SizesAndOutwardFaces) {
  struct Case {
    PrimitiveType type;
    const char* name;
    Vector3 size;
    bool closed;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, "cube", {1, 1, 1}, true},         {PrimitiveType::Sphere, "sphere", {1, 1, 1}, true},
      {PrimitiveType::Cylinder, "cylinder", {1, 2, 1}, true}, {PrimitiveType::Capsule, "capsule", {1, 2, 1}, true},
      {PrimitiveType::Plane, "plane", {10, 0, 10}, false},    {PrimitiveType::Quad, "quad", {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    auto mesh = Primitives::Get(c.type);
    ASSERT_TRUE(mesh) << c.name;
    const Vector3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(mesh->LocalBounds().Center()), 0, 1e-4f) << c.name;
    ExpectOutwardFronts(*mesh, Vector3(0), c.closed, c.name);
    EXPECT_EQ(mesh, Primitives::Get(c.type)) << "shared";
  }
  // The plane faces up and the quad faces -z (towards a camera looking along +z).
  EXPECT_GT(Primitives::Plane()->normals[0].y, 0.99f);
  EXPECT_LT(Primitives::Quad()->normals[0].z, -0.99f);
}

TEST(MeshBuilder, PiecesKeepTheirColoursAndMirroredTransformsKeepFrontsOutside) {
  MeshBuilder b;
  b.AddBox({0, 0.5f, 0}, {1, 1, 1}, Colors::Red);
  // The scale acts before the shift: the cone's x range of -0.5 to 0.5 is flipped, then moved to
  // 4.5 to 5.5, the maximum expected below. Mirroring reverses the winding, so the builder must
  // turn the triangles round again to pass the front check.
  b.SetTransform(glm::translate(Matrix4(1), Vector3(5, 0, 0)) * glm::scale(Matrix4(1), Vector3(-1, 1, 1)));
  b.AddCone({0, 0, 0}, 0.5f, 1.0f, 6, Colors::Blue);
  auto mesh = b.Build("Post");
  EXPECT_EQ(mesh->Name(), "Post");
  EXPECT_EQ(mesh->colors.front(), Colors::Red);
  EXPECT_EQ(mesh->colors.back(), Colors::Blue);
  EXPECT_NEAR(mesh->LocalBounds().Max().x, 5.5f, 1e-4f);
  ExpectOutwardFronts(*mesh, Vector3(0), false, "built");
  // A second build starts empty.
  EXPECT_EQ(b.VertexCount(), 0);
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
  ::Test::TestWorld world;
  GameObject& go = world->CreateGameObject("Box");
  go.transform().SetPosition({1, 2, 3});
  // Three different scales make a mixed-up axis visible: 2 x 4 x 1 becomes 1 x 4 x 2 after the
  // quarter turn about y.
  go.transform().SetLocalScale({2, 4, 1});
  go.transform().SetEulerAngles({0, 90, 0});  // the unit cube turned: x and z swap
  auto& r = go.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  const Bounds b = r.WorldBounds();
  EXPECT_NEAR(glm::length(b.Center() - Vector3(1, 2, 3)), 0, 1e-4f);
  EXPECT_NEAR(b.Size().x, 1, 1e-4f);
  EXPECT_NEAR(b.Size().y, 4, 1e-4f);
  EXPECT_NEAR(b.Size().z, 2, 1e-4f);
}

}  // namespace
