#pragma once
// The template "Prefabs/Player_Machinegun": the machine gun: an olive receiver with a long shrouded barrel, a drum
// magazine, a bipod and a scope with a laser.
namespace Content {

class PlayerMachinegunTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/Player_Machinegun";
  static void Register();
};

}  // namespace Content
