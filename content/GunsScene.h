#pragma once
// GunsScene: the check scene of the player guns (velmorant --scene guns). The player templates
// stand in a column, side on, muzzles to the right, held still (their bodies are made
// kinematic), from the top in gun id order (pistol, shotgun, machine gun, launcher), against a
// sky gradient. The lasers of the guns with a sight run off to the right.
namespace Engine {
class World;
}

namespace Content {

class GunsScene {
 public:
  static constexpr const char* NAME = "guns";
  /// Centre height of the row of gun `id` (world units; the camera looks at y = 0): rows 5.6
  /// apart around y = 0, closer when more guns than four would leave the picture.
  static float RowHeight(int id);
  static void Build(Engine::World& world);
};

}  // namespace Content
