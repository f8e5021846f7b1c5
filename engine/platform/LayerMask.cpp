/*
 * Turns layer names into a bit mask; with the built-in names, "Water" (4) and "UI" (5) give 16 |
 * 32 = 48.
 */
#include "engine/platform/LayerMask.h"

#include "engine/core/Log.h"

namespace Engine {

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  std::uint32_t mask = 0;
  for (const std::string& name : names) {
    const int layer = Layers::NameToLayer(name);
    // Tested before Bit, because shifting by -1 is undefined.
    if (layer < 0)
      Log::Warning("LayerMask.GetMask: no layer is named \"" + name + "\"");
    else
      mask |= Bit(layer);
  }
  return mask;
}

}  // namespace Engine
