#pragma once
// LayerSettings: the project's layer names, read from the resource "Settings/Layers"
// (assets/Settings/Layers.json) into Layers. The app reads them at start and the test world when
// it is made; the engine itself names only its own layers.
namespace Engine {

class LayerSettings {
 public:
  static constexpr const char* RESOURCE = "Settings/Layers";
  /// Applies the resource's names when it exists. A missing resource keeps the engine's names
  /// quietly; a malformed one is logged (Layers::Load) and changes nothing. Returns whether
  /// names were applied.
  static bool Load();
};

}  // namespace Engine
