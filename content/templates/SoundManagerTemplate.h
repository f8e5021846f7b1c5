#pragma once
// The template "Prefabs/SoundManager": the sound manager with the game's settings.
namespace Content {

class SoundManagerTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/SoundManager";
  static void Register();
};

}  // namespace Content
