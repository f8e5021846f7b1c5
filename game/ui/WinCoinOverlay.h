#pragma once
// WinCoinOverlay: banks the coins of a won level. Shows the level's coins ("+{0}") and the goal
// box's multiplier ("x{0}", on a box tinted with that box's colour, white for a multiplier not
// in the tuning's list), counts up to coins x multiplier, bursts coin images to the coin
// counter, adds the total to the player's record and saves it, then closes on a tap or by
// itself 1.5 s later. A level without coins shows nothing and reports false at once.
//
// Timeline of one showing (game time): bar grows 0.25 s, amount slides in 0.25 s, 0.3 s pause,
// multiplier box pops 0.25 s, count 0.3 s, coins burst (0.3 s) and fly (0.5 s); then the coins
// are credited, the full-screen button is enabled and 1.5 s later the overlay clicks it itself.
// The credit happens exactly once per showing, before the overlay can be closed.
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

  /// `onClose(true)` once the overlay has closed, or `onClose(false)` at once without coins.
  void Show(CloseCallback onClose);
  bool IsShowing() const;

  void Awake() override;

 private:
  void Reset();
  void Close();
  Engine::Routine ShowCo();

  CloseCallback onClose;
  bool closed = true;
  Engine::RoutineHandle showing;
};

}  // namespace Game
