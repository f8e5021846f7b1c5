#pragma once
// CloudMesh: the mesh of one layer of clouds, built by code from the settings and a seed: `count`
// clouds spread along local x over [0, width), each a cluster of three to six flattened
// icosahedra (twenty flat facets each). The field draws the pattern twice, one width apart,
// so a layer slid by up to one width still covers the view without a seam. Local +y is up and +z
// points away from the viewer; a cloud's height is `distance` x tan(its angle in the height
// band). The vertex colours are the facets' light (grey, brighter facing up and towards the
// sun), for an unlit material whose colour is the cloud's. Its own generator (SplitMix64 of
// the seed and the layer) draws the shapes: the game's random streams are never touched.
#include <cstdint>
#include <memory>

namespace Engine {
class Mesh;
}

namespace Tavrel::Clouds {

struct CloudSettings;

class CloudMesh {
 public:
  struct Layout {
    int layer = 0;
    float width = 400;
    float distance = 170;
    /// Multiplies the settings' sizes (farther layers hold bigger clouds).
    float sizeScale = 1;
  };
  static std::shared_ptr<Engine::Mesh> Build(const CloudSettings& settings, const Layout& layout);
};

}  // namespace Tavrel::Clouds
