#pragma once
// The template "Prefabs/MuzzleFlash": a short burst of yellow-white fire at the muzzle, parented to it; it removes
// itself when it has played.
namespace Content {

class MuzzleFlashTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/MuzzleFlash";
  static void Register();
};

}  // namespace Content
