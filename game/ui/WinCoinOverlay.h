#pragma once
// WinCoinOverlay: banks the coins of a won level. Shows the level's coins ("+{0}") and the goal
// box's multiplier ("x{0}", on a box tinted with that box's colour, white for a multiplier not
// in the tuning's list), counts up to coins x multiplier, bursts coin images to the coin
// counter, banks the total with the level's win (Data::UserRecord::BankWin: coins and completed
// level in one save), then closes on a tap or by itself 1.5 s later. A level without coins shows nothing and reports false at once.
//
// Timeline of one showing (game time): bar grows 0.25 s, amount slides in 0.25 s, 0.3 s pause,
// multiplier box pops 0.25 s, count 0.3 s, coins burst (0.3 s) and fly (0.5 s); then the coins
// are credited, the full-screen button is enabled and 1.5 s later the overlay clicks it itself.
// The credit happens exactly once per showing, before the overlay can be closed. "TAP TO
// CONTINUE" (continueHint) shows only from then on, while a tap closes the overlay.
//
// The row of coin icon, amount and multiplier box is laid out at each showing for its numbers
// (LayoutRow): the amount gets the width of the larger of its two values at its own font size,
// shrunk until the row fits rowWidth; the box widens for a long multiplier; the row is centred.
// So no total and no multiplier, however long, makes two of them overlap or leave the band.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Game {

class LevelCoinManager;

class WinCoinOverlay final : public Engine::Component {
 public:
  using CloseCallback = std::function<void(bool shown)>;

  // Scene data.
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::Button> backgroundButton;
  Engine::Ref<Engine::Image> blackBar;
  Engine::Ref<Engine::Text> coin;
  Engine::Ref<Engine::Text> multiplier;
  Engine::Ref<Engine::Image> multiplierBox;
  Engine::Ref<Engine::Image> mainCoinImage;
  Engine::Ref<Engine::GameObject> coinImagesRoot;
  std::vector<Engine::Ref<Engine::Image>> coinImages;
  Engine::Ref<Engine::RectTransform> coinTargetPos;
  Engine::Ref<LevelCoinManager> levelCoinManager;
  Engine::Ref<Engine::GameObject> continueHint;
  /// The width the row may take, and the space between its parts (interface units).
  float rowWidth = 984;
  float rowGap = 36;
  /// The multiplier's margin inside its box on each side.
  float boxPadding = 28;

  /// `onClose(true)` once the overlay has closed, or `onClose(false)` at once without coins.
  void Show(CloseCallback onClose);
  bool IsShowing() const;
  /// Lays the row out for an amount that counts from `total` to `endCoin` and the multiplier
  /// `goal` (Show does it; public for the layout checks).
  void LayoutRow(int total, int endCoin, int goal);

  void Awake() override;

 private:
  void Reset();
  void Close();
  Engine::Routine ShowCo();

  CloseCallback onClose;
  /// The amount's and the multiplier's font sizes and the box's width as the scene set them.
  float coinFontSize = 0;
  float multiplierFontSize = 0;
  float boxWidth = 0;
  bool closed = true;
  Engine::RoutineHandle showing;
};

}  // namespace Game
