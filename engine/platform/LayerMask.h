#pragma once
// Layer masks by name: bit n selects layer n (see Layers.h).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/platform/Layers.h"

namespace Engine {

class LayerMask {
 public:
  /// The mask of the named layers; an unknown name adds nothing and is logged as a warning.
  static std::uint32_t GetMask(std::initializer_list<std::string> names);
  template <class... Names>
  static std::uint32_t GetMask(const Names&... names) {
    return GetMask({std::string(names)...});
  }
  /// The bit of one layer (0..31).
  static constexpr std::uint32_t Bit(int layer) { return 1u << layer; }
  static bool Contains(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer & 1u); }
  static int NameToLayer(const std::string& name) { return Layers::NameToLayer(name); }
  static std::string LayerToName(int layer) { return Layers::LayerToName(layer); }
};

}  // namespace Engine
