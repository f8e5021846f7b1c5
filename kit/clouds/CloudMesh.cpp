/*
 * Generates one layer's clouds as a single mesh of flat-shaded, stretched icosahedra. Build seeds
 * a generator from the settings and the layer number, gives each cloud its own slot along x, and
 * strings a few overlapping puffs across it. AddPuff places the corners and turns the facets
 * outward, and Shade bakes a light value into their vertex colours. The values come from one
 * running sequence, so adding or removing a draw changes the clouds after it.
 */
#include "kit/clouds/CloudMesh.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Elementary.h"
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"
#include "kit/clouds/CloudSettings.h"

namespace Tavrel::Clouds {

namespace {

using Engine::Vector3;

// SplitMix64: a small generator of the clouds' own.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state(seed) {}
  float Value() {  // [0, 1)
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
    // rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
  }
  float Range(float low, float high) { return low + (high - low) * Value(); }

 private:
  std::uint64_t state;
};

constexpr float T = 1.6180340f;  // the golden ratio
// These corners lie about 1.9 from the centre, not 1; AddPuff normalizes them before applying the
// radius.
constexpr std::array<Vector3, 12> ICOSAHEDRON = {{{-1, T, 0},
                                                  {1, T, 0},
                                                  {-1, -T, 0},
                                                  {1, -T, 0},
                                                  {0, -1, T},
                                                  {0, 1, T},
                                                  {0, -1, -T},
                                                  {0, 1, -T},
                                                  {T, 0, -1},
                                                  {T, 0, 1},
                                                  {-T, 0, -1},
                                                  {-T, 0, 1}}};
constexpr int FACES[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
// Where the light comes from (up, a little towards the viewer and the left).
const Vector3 SUN = glm::normalize(Vector3(-0.35f, 1.0f, -0.45f));

// A facet's light: soft, never dark (clouds scatter light into their shadows).
float Shade(const Vector3& normal) {
  const float lit = std::max(0.0f, glm::dot(normal, SUN));
  const float under = std::max(0.0f, -normal.y);
  // Ranges from 0.82 for a facet facing straight down to 1 for one facing SUN; straight up gives
  // about 0.98.
  return 0.88f + 0.12f * lit - 0.06f * under;
}

// One puff: an icosahedron of radius `radius` stretched by `stretch`, turned by `yaw`.
void AddPuff(Engine::MeshBuilder& builder, const Vector3& centre, float radius, const Vector3& stretch, float yaw) {
  const float c = Engine::Mathf::Cos(yaw), s = Engine::Mathf::Sin(yaw);
  std::array<Vector3, 12> p;
  for (size_t i = 0; i < p.size(); ++i) {
    // Stretching comes before the turn, so the long axis turns with the puff while the height
    // stays upright.
    const Vector3 v = glm::normalize(ICOSAHEDRON[i]) * stretch * radius;
    p[i] = centre + Vector3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z);
  }
  for (const auto& f : FACES) {
    Vector3 a = p[static_cast<size_t>(f[0])], b = p[static_cast<size_t>(f[1])], d = p[static_cast<size_t>(f[2])];
    Vector3 n = glm::cross(b - a, d - a);
    // A normal pointing back at the puff's centre means the winding is inward; swapping two
    // corners reverses it, and the normal is negated to match so the shading uses the outer side.
    if (glm::dot(n, (a + b + d) / 3.0f - centre) < 0) {
      std::swap(b, d);
      n = -n;
    }
    const float light = Shade(glm::normalize(n));
    builder.AddTriangle(a, b, d, Engine::Color(light, light, light, 1));
  }
}

}  // namespace

std::shared_ptr<Engine::Mesh> CloudMesh::Build(const CloudSettings& settings, const Layout& layout) {
  Engine::MeshBuilder builder;
  // Adding the layer number gives each layer its own sequence from the same seed.
  Draw draw(static_cast<std::uint64_t>(settings.seed) * 0x100000001B3ull + static_cast<std::uint64_t>(layout.layer));
  const int count = std::max(0, settings.count);
  // A count of zero or less skips the loop, and the guard avoids dividing by zero.
  const float slot = count > 0 ? layout.width / static_cast<float>(count) : 0;
  for (int i = 0; i < count; ++i) {
    // The jitter keeps each centre inside its slot, so clouds spread over the whole width: with
    // slots of 51, cloud 2 lands between 107.1 and 147.9. Puffs may reach past either end of the
    // pattern, where the neighbouring copy overlaps them.
    const float x = (static_cast<float>(i) + draw.Range(0.1f, 0.9f)) * slot;
    const float angle = draw.Range(settings.heightMin, settings.heightMax) * Engine::Mathf::Deg2Rad;
    // Heights are given as angles above eye level, so layers at different distances fill the same
    // band of sky; 10 degrees at distance 170 is about 30 up.
    const float y = layout.distance * Engine::Mathf::Tan(angle);
    const float z = draw.Range(-0.06f, 0.06f) * layout.distance;
    const float width = draw.Range(settings.sizeMin, settings.sizeMax) * layout.sizeScale;
    const int puffs = 3 + static_cast<int>(draw.Value() * 4);  // 3 to 6
    for (int k = 0; k < puffs; ++k) {
      // Puffs along the cloud, the middle ones the biggest and highest.
      const float along = puffs > 1 ? static_cast<float>(k) / static_cast<float>(puffs - 1) - 0.5f : 0;
      // Is 1 in the middle of the cloud and 0.6 at both ends, which makes the size factor below
      // 1.2 and 1.0.
      const float middle = 1.0f - 1.6f * along * along;
      const float radius = width * draw.Range(0.16f, 0.22f) * (0.7f + 0.5f * middle);
      // End puffs are drawn in by their own radius: with width 20 and radius 4 their centres sit 6
      // from the middle, so before stretching they end at 10, half the width.
      const Vector3 centre(x + along * (width - 2 * radius),
                           y + radius * (0.35f * middle - 0.1f) + draw.Range(-0.05f, 0.05f) * width,
                           z + draw.Range(-0.08f, 0.08f) * width);
      AddPuff(builder, centre, radius, {draw.Range(1.15f, 1.45f), draw.Range(0.62f, 0.8f), 0.9f},
              draw.Range(0, 2 * Engine::Mathf::PI));
    }
  }
  return builder.Build("Clouds" + std::to_string(layout.layer));
}

}  // namespace Tavrel::Clouds
