#pragma once
// The 32 object layers (GameObject::Layer) and their names. Physics masks and cameras select
// layers by bit: bit n of a mask is layer n.
//
// The engine names only the layers it has by itself: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI". A project's own names come from its settings (a JSON
// object {"layers": {"<number>": "<name>", ...}}, the resource "Settings/Layers", which
// LayerSettings applies at start): they replace the engine's. A layer with no name is unnamed
// (""). A bad document is logged and the names are kept.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/LayerBits.h"

namespace Engine {

class Layers {
 public:
  static constexpr int COUNT = LayerBits::COUNT;
  static constexpr int DEFAULT_LAYER = LayerBits::DEFAULT_LAYER;
  /// Objects on this layer are skipped by raycasts that use the default mask.
  static constexpr int IGNORE_RAYCAST_LAYER = LayerBits::IGNORE_RAYCAST_LAYER;
  /// Every layer but Ignore Raycast.
  static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = LayerBits::DEFAULT_RAYCAST_LAYERS;
  static constexpr std::uint32_t ALL_LAYERS = LayerBits::ALL_LAYERS;

  /// The layer with this name, or -1 when none has it.
  static int NameToLayer(const std::string& name);
  /// The layer's name; "" for an unnamed layer or a number outside 0..31.
  static std::string LayerToName(int layer);

  /// Replaces the names with those of `settings` (format above). False, with a logged error
  /// and the names unchanged, when it is malformed.
  static bool Load(const nlohmann::ordered_json& settings);
  /// Back to the engine's own names.
  static void Reset();
};

}  // namespace Engine
