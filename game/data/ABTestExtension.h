#pragma once
// Turns the text-valued tunable properties of a test group into the numbers the game uses.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/data/ABTestGroup.h"
#include "game/data/GunType.h"

namespace Game::Data {

class ABTestExtension {
 public:
  /// The unlock levels a test group may set (level numbers from 1).
  static constexpr ABTestGroup::Range UNLOCK_LEVEL_RANGE{1.0, 2147483647.0};
  /// The camera positions a zoom range may name (along the camera's axis, negative away from
  /// the gun): within them the gun is on screen at rest and at full speed.
  static constexpr ABTestGroup::Range ZOOM_RANGE_RANGE{-40.0, 10.0};

  /// Unlock levels of the guns: their rows' (1, 5, 10, 20), with part i (from 0) of
  /// GunUnlockLevels split at "-" replacing entry i + 1 when it is an integer (clamped into
  /// UNLOCK_LEVEL_RANGE, logged; a part that is not an integer is logged and keeps its entry).
  /// The first gun's entry is always its row's; parts past the last gun are ignored. "3-6" gives
  /// 1, 3, 6, 20; "a-7-9" gives 1, 5, 7, 9.
  static std::array<int, GUN_TYPE_COUNT> GetUnlockLevels(const ABTestGroup& group);
  /// Camera zoom range: (0, -15), with part 0 of ZoomRange split at "," as x and part 1 as y
  /// where they are integers (clamped into ZOOM_RANGE_RANGE, logged). "2,-8" gives (2, -8); "x,-8" gives (0, -8); "3" gives (3, -15).
  static Engine::Vector2 GetZoomRange(const ABTestGroup& group);
  /// One line per attributed property in declaration order: "Name : value\n" (bools as
  /// "on"/"off", numbers in their invariant form, strings as they are).
  static std::string GetABTestText(const ABTestGroup& group);
};

}  // namespace Game::Data
