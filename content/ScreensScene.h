#pragma once
// ScreensScene: the check scene "screens" (velmorant --scene screens): the in-game interface
// over the level check scene, played through one level end on a player's record held in memory
// (level 9 of the course, 12,000 coins, the pistol), so that every screen shows in turn at a
// known time:
//   0.0 s   the level's widgets: progress 9 -> 10, coin counter, gun menu button
//   1.0 s   the gun select menu opens (the shotgun buyable, the machine gun "Lv. 10", the
//           launcher "Lv. 20")
//   2.5 s   the shotgun is tried: not owned, so the blocker and the cannot-use notice show
//   4.0 s   the shotgun is bought and the menu closes
//   5.0 s   the level is won with 7 coins on the x3 box: caption at 6 s, coin overlay from
//           6.75 s (coins banked at 9.1 s, closes by itself at 10.6 s), then the machine gun's
//           unlock overlay (10.6 to 14.2 s), then the next level loads
// Times are game time from the first frame.
#include "engine/core/Component.h"

namespace Engine {
class World;
}

namespace Content {

class ScreensScene {
 public:
  static constexpr const char* NAME = "screens";
  static void Build(Engine::World& world);
};

}  // namespace Content
