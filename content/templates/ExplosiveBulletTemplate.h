#pragma once
// The template "Prefabs/ExplosiveBullet": the launcher's shell. A dark olive shell with a red
// nose, a smoky orange trail, embers while it flies and a fireball wherever it touches.
namespace Content {

class ExplosiveBulletTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/ExplosiveBullet";
  static void Register();
};

}  // namespace Content
