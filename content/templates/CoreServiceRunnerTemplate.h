#pragma once
// The template "Prefabs/CoreServiceRunner": the start-up runner with its loading screen, an
// overlay canvas above every other (sorting order 100) holding a full-screen black cover, the
// game's name and a gauge on a track across the lower third. The consent window opens on the
// same canvas, above the cover.
namespace Content {

class CoreServiceRunnerTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/CoreServiceRunner";
  static constexpr int SORTING_ORDER = 100;
  static void Register();
};

}  // namespace Content
