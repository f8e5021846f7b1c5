#pragma once
// GunMenuButton: the button at the screen's edge that opens the gun select menu. It slides in
// from its own width (0.5 s, out-back; clickable once in) and out again (0.35 s; inactive once
// out). Clicks pass at most one a second. It carries a dot while a newly unlocked gun waits and
// the coins exceed its price; a click clears that hint. Its picture is the gun in play: the
// record's current gun when it shows, the gun chosen in the menu after that (ShowGun).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Unit.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Game {

class GunMenuButton final : public Engine::Component {
 public:
  static constexpr double CLICK_INTERVAL_SECONDS = 1.0;

  // Scene data.
  Engine::Ref<Engine::Image> notificationDot;
  /// The gun's picture, and one picture per gun id (entries may be empty: the picture stays).
  Engine::Ref<Engine::Image> gunImage;
  std::vector<std::shared_ptr<Engine::Sprite>> gunIcons;

  void Show();
  void Hide();
  /// Shows gun `id`'s picture.
  void ShowGun(int id);
  /// A newly unlocked gun waits and the coins exceed its price.
  static bool ShowDot();
  Engine::Observable<Engine::Unit> OnClickStream() const { return onClickStream; }

  void Awake() override;
  void Start() override;

 private:
  Engine::Button* button = nullptr;
  Engine::RectTransform* rect = nullptr;
  Engine::Observable<Engine::Unit> onClickStream;
};

}  // namespace Game
