#pragma once
// The template "Prefabs/MuzzleSpray": sparks sprayed forward out of the muzzle, left in the world; it removes itself
// when it has played.
namespace Content {

class MuzzleSprayTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/MuzzleSpray";
  static void Register();
};

}  // namespace Content
