#pragma once
// The 32 object layers (GameObject::Layer) and their names. Physics masks and cameras select
// layers by bit: bit n of a mask is layer n.
//
// Names come from the resource "Settings/Layers" (a JSON object {"layers": {"<number>":
// "<name>", ...}}), read on first use; without it the built-in names below hold. A layer with
// no name is unnamed (""). A bad file is logged and the built-in names are kept.
//
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
// 8 "Player", 9 "Bullet", 10 "Things", 11 "FinishBox", 12 "Person", 13 "Attack",
// 14 "PlayerHead", 15 "LevelCrossSectionArea".
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class Layers {
 public:
  static constexpr int COUNT = 32;
  static constexpr int DEFAULT_LAYER = 0;
  /// Objects on this layer are skipped by raycasts that use the default mask.
  static constexpr int IGNORE_RAYCAST_LAYER = 2;
  /// Every layer but Ignore Raycast.
  static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << IGNORE_RAYCAST_LAYER);
  static constexpr std::uint32_t ALL_LAYERS = ~0u;

  /// The layer with this name, or -1 when none has it.
  static int NameToLayer(const std::string& name);
  /// The layer's name; "" for an unnamed layer or a number outside 0..31.
  static std::string LayerToName(int layer);

  /// Replaces the names with those of `settings` (format above). False, with a logged error
  /// and the names unchanged, when it is malformed.
  static bool Load(const nlohmann::ordered_json& settings);
  /// Back to the built-in names, and the resource is read again on next use.
  static void Reset();
};

}  // namespace Engine
