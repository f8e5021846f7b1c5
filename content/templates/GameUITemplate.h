#pragma once
// The template "Prefabs/GameUI": the in-game interface on its own canvas, laid out for a phone
// held upright at the 1080 x 1920 reference (safe margins of 48 pixels at the sides and 120 at
// the top, touch targets of 160 pixels and more, captions of 44 pixels and more, every state
// told by a word or a shape as well as by colour):
//   top        the level progress (current and next level in circles, a bar between) and the
//              coin counter with its coin
//   right      the gun menu button, a gun on a white rounded card with "GUNS" and a red dot with
//              "!" while a new gun waits
//   middle     the level-complete caption and its confetti, the cannot-use notice
//   bottom     the gun select menu: four cards (gun picture, name, "Lv. {0}" while locked, price
//              and "BUY" while buyable, "IN USE" on the selected card), a close button "X"
//   overlays   the coin overlay (a dark band, "+{0}", the goal box's "x{0}", ten flying coins,
//              "TAP TO CONTINUE") and the gun unlock overlay (dimmed screen, "NEW GUN!", a turning
//              glow and the gun's live view drawn by its own camera on layer 5, far from the course)
//
// Each screen's layout is built by its own builder in content/templates/screens/ (ProgressBar,
// CoinCounter, GunMenuButton, PlayHint, GunSelectMenu, WinCoinOverlay, UnlockGunOverlay, over
// the kit UiParts and UiPictures and the shared ScreenLook); this template puts them on the
// canvas in drawing order, with the kill texts, the level-end captions and the cannot-use notice.
//
// The scene sets `gameCamera` of the GameUI and `levelCoinManager` of the coin overlay after
// instantiating it. Gun pictures are rendered from the gun models when a drawing back end
// exists, one a frame behind the loading screen (PrepareNextGunIcon); without one the cards
// show the names only.
#include <memory>
#include <vector>

namespace Engine {
class Sprite;
class World;
}  // namespace Engine

namespace Content {

class GameUITemplate {
 public:
  static constexpr const char* PATH = "Prefabs/GameUI";
  /// The interface's canvas: over the sound switch and the developer tab, under the loading
  /// screen.
  static constexpr int SORTING_ORDER = 10;
  /// Where the gun unlock overlay's model and camera stand, away from every course.
  static constexpr float PREVIEW_Y = -5000.0f;
  /// The ring of kill texts ("+{0}" coins, "X{0}" multipliers) over the course.
  static constexpr int KILL_TEXT_COUNT = 6;
  static void Register();
  /// One picture per gun id from the player templates' models (empty entries without a
  /// drawing back end). Made once and kept; each is transparent until PrepareNextGunIcon has
  /// drawn it.
  static const std::vector<std::shared_ptr<Engine::Sprite>>& GunIcons(Engine::World& world);
  /// Draws the next gun picture still blank (a render and its read-back, some 20 ms in a
  /// browser, too much for the first frame); false when none is left. The start-up calls it
  /// behind the loading screen, one picture a frame.
  static bool PrepareNextGunIcon();
};

}  // namespace Content
