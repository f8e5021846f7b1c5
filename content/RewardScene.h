#pragma once
// RewardScene: the check scene "reward" (velmorant --scene reward): the level check scene's
// course as a backdrop, the reward overlay and its developer launcher with the sample item,
// whose four buttons along the top play the four presentations. Development builds only.
#if !VELMORANT_RELEASE
namespace Engine {
class World;
}

namespace Content {

class RewardScene {
 public:
  static constexpr const char* NAME = "reward";
  static void Build(Engine::World& world);
};

}  // namespace Content
#endif
