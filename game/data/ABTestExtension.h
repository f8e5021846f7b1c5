#pragma once
// Turns the text-valued tunable properties of a test group into the numbers the game uses.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/data/ABTestGroup.h"

namespace Game::Data {

class ABTestExtension {
 public:
  /// Unlock levels of the four guns: 1, 5, 10, 20, with part i (from 0) of GunUnlockLevels
  /// split at "-" replacing entry i + 1 when it is an integer. The pistol's entry is always 1;
  /// parts past the third are ignored. "3-6" gives 1, 3, 6, 20; "a-7-9" gives 1, 5, 7, 9.
  static std::array<int, 4> GetUnlockLevels(const ABTestGroup& group);
  /// Camera zoom range: (0, -15), with part 0 of ZoomRange split at "," as x and part 1 as y
  /// where they are integers. "2,-8" gives (2, -8); "x,-8" gives (0, -8); "3" gives (3, -15).
  static Engine::Vector2 GetZoomRange(const ABTestGroup& group);
  /// One line per attributed property in declaration order: "Name : value\n" (bools as
  /// "on"/"off", numbers in their invariant form, strings as they are).
  static std::string GetABTestText(const ABTestGroup& group);
};

}  // namespace Game::Data
