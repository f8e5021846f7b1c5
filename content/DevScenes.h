#pragma once
// DevScenes: the check scenes of the developer tools (--scene NAME), which exist in
// development builds only: "reward" (RewardScene). A release build knows none of them.
#include <string>

namespace Engine {
class World;
}

namespace Content {

class DevScenes {
 public:
  /// A developer scene of this name exists (always false in a release build).
  static bool Has(const std::string& name);
  /// Builds the developer scene `name` (nothing when there is none).
  static void Build(Engine::World& world, const std::string& name);
};

}  // namespace Content
