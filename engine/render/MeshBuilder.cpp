/*
 * Turns simple shapes into vertex and index arrays, with all geometry computed in untransformed
 * coordinates and the current transform applied as each vertex is stored. The round shapes go
 * through the facing helpers, which choose a winding from a rough outward direction and hand over
 * to AddTriangle or AddQuad. Those two work out one normal per face, append the corners, then
 * write indices that allow for mirroring. AddMesh alone bypasses them and copies vertices and
 * indices itself. Build gives the mesh away and puts a fresh one in its place.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Engine {

MeshBuilder::MeshBuilder() : mesh(std::make_shared<Mesh>()) {}

// The matrix must be invertible. Normals need the inverse transpose to stay perpendicular under
// uneven scale: with scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before Push normalises
// it.
MeshBuilder& MeshBuilder::SetTransform(const Matrix4& matrix) {
  transform = matrix;
  normalMatrix = glm::transpose(glm::inverse(matrix));
  return *this;
}

// Appends to all four vertex arrays together, so they stay the same length. The w of 1 lets
// translation move positions; a normal that comes out with zero length is replaced by +y.
void MeshBuilder::Push(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& color) {
  mesh->positions.push_back(Vector3(transform * Vector4(p, 1.0f)));
  Vector3 tn = Vector3(normalMatrix * Vector4(n, 0.0f));
  const float len = glm::length(tn);
  mesh->normals.push_back(len > 0 ? tn / len : Vector3(0, 1, 0));
  mesh->uvs.push_back(uv);
  mesh->colors.push_back(color);
}

MeshBuilder& MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
  // Taken before the transform, since Push transforms normals itself. A triangle without area has
  // a zero cross product and falls back to +y.
  Vector3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  n = len > 0 ? n / len : Vector3(0, 1, 0);
  // Read before the pushes, so it is the index of this triangle's first corner.
  const auto base = static_cast<std::uint32_t>(mesh->positions.size());
  Push(a, n, {0, 0}, color);
  Push(b, n, {0, 1}, color);
  Push(c, n, {1, 1}, color);
  // A mirroring transform flips the winding; keep fronts facing along the transformed normal.
  if (glm::determinant(glm::mat3(transform)) < 0)
    mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1});
  else
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
  return *this;
}

MeshBuilder& MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                  const Color& color) {
  Vector3 n = glm::cross(b - a, c - a);
  // When a, b and c lie on one line, for example because a equals b, the other half of the quad
  // supplies the normal.
  if (glm::length(n) == 0) n = glm::cross(c - a, d - a);
  const float len = glm::length(n);
  n = len > 0 ? n / len : Vector3(0, 1, 0);
  const auto base = static_cast<std::uint32_t>(mesh->positions.size());
  Push(a, n, {0, 0}, color);
  Push(b, n, {0, 1}, color);
  Push(c, n, {1, 1}, color);
  Push(d, n, {1, 0}, color);
  // Both triangles share the diagonal a-c. Mirroring reverses the winding on screen but not the
  // transformed normal, so the last two indices of each triangle swap.
  if (glm::determinant(glm::mat3(transform)) < 0)
    mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  else
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  return *this;
}

// `outward` needs only the right general side, not unit length, and is compared before the
// transform; AddTriangle deals with mirroring afterwards.
void MeshBuilder::AddFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward,
                            const Color& color) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0)
    AddTriangle(a, c, b, color);
  else
    AddTriangle(a, b, c, color);
}

void MeshBuilder::AddFacingQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                const Vector3& outward, const Color& color) {
  Vector3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
  // Reversing to a, d, c, b still walks round the outline; swapping just two neighbouring corners
  // would make the quad cross itself.
  if (glm::dot(n, outward) < 0)
    AddQuad(a, d, c, b, color);
  else
    AddQuad(a, b, c, d, color);
}

MeshBuilder& MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Color& color) {
  const Vector3 h = size * 0.5f;
  struct Face {
    Vector3 n, up;
  };
  // The top and bottom faces take z as their up direction, because up must be perpendicular to the
  // normal.
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                         {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  for (const Face& f : faces) {
    // Seen from outside (looking along -n with `up` up), right = up x forward.
    const Vector3 right = glm::cross(f.up, -f.n);
    // The dot product with an absolute axis picks that axis's half size: for size (2, 4, 6) the +x
    // face sits 1 from the centre and reaches 2 along y and 3 along z.
    const Vector3 fc = center + f.n * glm::dot(glm::abs(f.n), h);
    const Vector3 r = right * glm::dot(glm::abs(right), h);
    const Vector3 u = f.up * glm::dot(glm::abs(f.up), h);
    AddQuad(fc - r - u, fc - r + u, fc + r + u, fc + r - u, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(const Vector3& center, float radius, float height, int segments,
                                      const Color& color) {
  segments = std::max(segments, 3);
  const float y0 = center.y - height * 0.5f, y1 = center.y + height * 0.5f;
  auto rim = [&](int i, float y) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    return Vector3(center.x + radius * Mathf::Cos(a), y, center.z + radius * Mathf::Sin(a));
  };
  // Each segment adds one side quad and a triangle in each cap, 10 vertices in all, so 12 segments
  // give 120. The last segment ends at a full turn, where the first began.
  for (int i = 0; i < segments; ++i) {
    const Vector3 a0 = rim(i, y0), a1 = rim(i + 1, y0), b0 = rim(i, y1), b1 = rim(i + 1, y1);
    const Vector3 mid = (a0 + a1 + b0 + b1) * 0.25f;
    AddFacingQuad(a0, b0, b1, a1, Vector3(mid.x - center.x, 0, mid.z - center.z), color);
    AddFacing(Vector3(center.x, y1, center.z), b0, b1, {0, 1, 0}, color);
    AddFacing(Vector3(center.x, y0, center.z), a0, a1, {0, -1, 0}, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddCone(const Vector3& center, float radius, float height, int segments, const Color& color) {
  segments = std::max(segments, 3);
  const float y0 = center.y - height * 0.5f;
  const Vector3 tip(center.x, center.y + height * 0.5f, center.z);
  auto rim = [&](int i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    return Vector3(center.x + radius * Mathf::Cos(a), y0, center.z + radius * Mathf::Sin(a));
  };
  for (int i = 0; i < segments; ++i) {
    const Vector3 a0 = rim(i), a1 = rim(i + 1);
    const Vector3 mid = (a0 + a1) * 0.5f;
    // This direction is roughly perpendicular to the slope: radius 1 and height 2 give about 1
    // outwards and 0.5 up. The lower limit on height avoids dividing by zero.
    AddFacing(a0, tip, a1, Vector3(mid.x - center.x, radius * radius / std::max(height, 1e-6f), mid.z - center.z),
              color);
    AddFacing(Vector3(center.x, y0, center.z), a0, a1, {0, -1, 0}, color);
  }
  return *this;
}

// Latitude runs from the bottom pole at ring 0 to the top pole at ring `rings`. Rounding an odd
// count up, say 7 to 8, puts ring `eq` exactly at latitude 0.
void MeshBuilder::AddRoundBody(const Vector3& center, float radius, float halfCylinder, int segments, int rings,
                               const Color& color) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  if (rings % 2 != 0) ++rings;  // an equator ring, where a capsule's halves part
  const int eq = rings / 2;
  // `upper` says which half a ring point belongs to (the equator belongs to both).
  auto point = [&](int ring, int seg, bool upper) {
    const float lat = Mathf::PI * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
    const float lon = 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
    Vector3 p(radius * Mathf::Cos(lat) * Mathf::Cos(lon), radius * Mathf::Sin(lat),
              radius * Mathf::Cos(lat) * Mathf::Sin(lon));
    p.y += upper ? halfCylinder : -halfCylinder;
    return center + p;
  };
  for (int r = 0; r < rings; ++r) {
    const bool upper = r >= eq;
    // Outward is measured from the centre of this half's own sphere, which for a capsule lies
    // `halfCylinder` above or below `center`.
    const Vector3 hemi = center + Vector3(0, upper ? halfCylinder : -halfCylinder, 0);
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = point(r, s, upper), b = point(r + 1, s, upper), c = point(r + 1, s + 1, upper),
                    d = point(r, s + 1, upper);
      const Vector3 outward = (a + b + c + d) * 0.25f - hemi;
      if (r == 0)
        AddFacing(a, b, c, outward, color);  // a == d at the pole
      else if (r == rings - 1)
        AddFacing(a, b, d, outward, color);  // b == c at the pole
      else
        AddFacingQuad(a, b, c, d, outward, color);
    }
  }
  // The two equators stand 2 * halfCylinder apart, and this band of quads closes the gap. For a
  // sphere they coincide, so the band would have no area.
  if (halfCylinder > 0) {
    for (int s = 0; s < segments; ++s) {
      const Vector3 top0 = point(eq, s, true), top1 = point(eq, s + 1, true);
      const Vector3 bot0 = point(eq, s, false), bot1 = point(eq, s + 1, false);
      const Vector3 mid = (top0 + top1 + bot0 + bot1) * 0.25f;
      AddFacingQuad(bot0, top0, top1, bot1, Vector3(mid.x - center.x, 0, mid.z - center.z), color);
    }
  }
}

MeshBuilder& MeshBuilder::AddSphere(const Vector3& center, float radius, int segments, int rings, const Color& color) {
  AddRoundBody(center, radius, 0.0f, segments, rings, color);
  return *this;
}

// Radius 0.5 and height 2 leave a half cylinder of 0.5. A height below twice the radius clamps to
// 0, giving a plain sphere taller than asked.
MeshBuilder& MeshBuilder::AddCapsule(const Vector3& center, float radius, float height, int segments, int rings,
                                     const Color& color) {
  AddRoundBody(center, radius, std::max(0.0f, height * 0.5f - radius), segments, rings, color);
  return *this;
}

MeshBuilder& MeshBuilder::AddMesh(const Mesh& source, const Matrix4& matrix, const Color& color) {
  const Matrix4 saved = transform;
  // `matrix` applies first, then the builder's transform. SetTransform also refreshes the normal
  // matrix that Push uses, here and when the saved transform is restored.
  SetTransform(saved * matrix);
  const auto base = static_cast<std::uint32_t>(mesh->positions.size());
  for (size_t i = 0; i < source.positions.size(); ++i) {
    // Missing normals become +y rather than being computed, so call RecalculateNormals on the
    // source first if it has none.
    const Vector3 n = i < source.normals.size() ? source.normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < source.uvs.size() ? source.uvs[i] : Vector2(0);
    const Color c = i < source.colors.size() ? source.colors[i] * color : color;
    Push(source.positions[i], n, uv, c);
  }
  const bool flip = glm::determinant(glm::mat3(transform)) < 0;
  // Source indices count from 0, so each is shifted by `base`. One or two leftover indices at the
  // end are ignored.
  for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    mesh->indices.push_back(base + source.indices[i]);
    mesh->indices.push_back(base + source.indices[i + (flip ? 2 : 1)]);
    mesh->indices.push_back(base + source.indices[i + (flip ? 1 : 2)]);
  }
  SetTransform(saved);
  return *this;
}

// The builder keeps its current transform for the next mesh; call ResetTransform to start from
// identity. Replacing `mesh` matters because the move leaves it null, and adding a piece would
// then dereference it.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto out = std::move(mesh);
  out->SetName(std::move(name));
  out->RecalculateBounds();
  out->MarkModified();
  mesh = std::make_shared<Mesh>();
  return out;
}

}  // namespace Engine
