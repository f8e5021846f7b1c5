#pragma once
// The template "Prefabs/GunBreak": the gun breaking apart: dark metal chunks and orange sparks falling from where it
// died; it removes itself when it has played.
namespace Content {

class GunBreakTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/GunBreak";
  static void Register();
};

}  // namespace Content
