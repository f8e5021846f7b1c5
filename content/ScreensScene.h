#pragma once
// ScreensScene: the check scene "screens" (velmorant --scene screens): the in-game interface
// over the level check scene, played through one level end on a player's record held in memory
// (level 9 of the course, 12,000 coins, the pistol), so that every screen shows in turn at a
// known time:
//   0.0 s   the level's widgets: progress 9 -> 10, coin counter, gun menu button, and the tap
//           hint while the data folder's preferences do not hold it understood
//   3.0 s   the gun select menu opens (the shotgun buyable, the machine gun "Lv. 10", the
//           launcher "Lv. 20")
//   4.5 s   the shotgun is tried: not owned, so the blocker and "BUY THIS GUN TO PLAY WITH IT"
//   5.25 s  the launcher is tried: "REACH LEVEL 20"
//   6.0 s   the shotgun is bought and the menu closes
//   7.0 s   the first shot (the tap hint goes) and the level is won with 7 coins on the x3 box:
//           caption at 8 s, coin overlay from 8.75 s (coins banked at 10.9 s, "TAP TO CONTINUE"
//           from then, closes by itself at 12.4 s), then the machine gun's unlock overlay (12.4
//           to 16 s), then the next level loads (about 16 s)
//   +1 s    that level fails: "FAILED" for 1.5 s, then it loads again as the first level
//   +1 s    three shots that throw the gun backwards: the rhythm hint, to the end
// Times are game time from the first frame; the menu also waits for frame 120, so that the
// first frames of a loading page never bring it forward.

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
