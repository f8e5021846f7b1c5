#pragma once
// The template "Levels/FallCollider": the trigger under a hole, tagged "Sea" (the player fails
// when it enters one), 10 units along +z and wider than the road, its top 10 units above its
// origin. It sits on the layer that raycasts skip.
namespace Content {

class FallColliderTemplate {
 public:
  static constexpr const char* PATH = "Levels/FallCollider";
  static void Register();
};

}  // namespace Content
