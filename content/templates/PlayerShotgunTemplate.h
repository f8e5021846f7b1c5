#pragma once
// The template "Prefabs/Player_Shotgun": the shotgun: a long silver double barrel over a wooden pump and stock; no
// sight.
namespace Content {

class PlayerShotgunTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/Player_Shotgun";
  static void Register();
};

}  // namespace Content
