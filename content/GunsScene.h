#pragma once
// GunsScene: the check scene of the four player guns (velmorant --scene guns). The player
// templates stand in a column, side on, muzzles to the right, held still (their bodies are made
// kinematic), from the top: pistol, shotgun, machine gun, launcher, against a sky gradient. The
// lasers of the guns with a sight run off to the right.
namespace Engine {
class World;
}

namespace Content {

class GunsScene {
 public:
  static constexpr const char* NAME = "guns";
  /// Centre height of each gun's row, by gun id (world units; the camera looks at y = 0).
  static constexpr float ROW_HEIGHTS[4] = {8.4f, 2.8f, -2.8f, -8.4f};
  static void Build(Engine::World& world);
};

}  // namespace Content
