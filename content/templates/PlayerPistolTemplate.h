#pragma once
// The template "Prefabs/Player_Pistol": the pistol: a short black slide on a bright orange grip, with a red laser sight
// under the barrel.
namespace Content {

class PlayerPistolTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/Player_Pistol";
  static void Register();
};

}  // namespace Content
