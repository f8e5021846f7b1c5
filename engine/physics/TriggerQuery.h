#pragma once
// Whether a physics query (raycast, overlap) reports trigger colliders.
#include <cstdint>

namespace Engine {

enum class TriggerQuery : std::int32_t {
  /// Trigger colliders are reported like solid ones (the default of every query).
  Include = 0,
  /// Trigger colliders are passed over.
  Skip = 1,
};

}  // namespace Engine
