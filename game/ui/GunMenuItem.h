#pragma once
// GunMenuItem: one gun's card in the gun select menu: icon, owned or not-owned background, the
// unlock level ("Lv. {0}") while the gun is locked, the price and buy button while it is
// unlocked and not owned (a cover over the button, and the button disabled, while the coins do
// not reach the price), and a frame on the selected card. A click on the card selects it (once:
// a selected card ignores clicks); a click on the buy button asks to buy.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {

class GunMenuItem final : public Engine::Component {
 public:
  // Scene data.
  Engine::Ref<Engine::Image> gunIcon;
  Engine::Ref<Engine::Button> backgroundButton;
  Engine::Ref<Engine::Image> backgroundImage;
  Engine::Ref<Engine::Button> tryButton;
  Engine::Ref<Engine::Button> buyButton;
  Engine::Ref<Engine::Text> priceLabel;
  Engine::Ref<Engine::GameObject> unlockInfo;
  Engine::Ref<Engine::Text> unlockLabel;
  Engine::Ref<Engine::Image> selectionFrame;
  Engine::Ref<Engine::GameObject> buyButtonOverlay;
  /// [0] owned, [1] not owned.
  std::vector<std::shared_ptr<Engine::Sprite>> backgroundSprites;
  /// One per gun id.
  std::vector<std::shared_ptr<Engine::Sprite>> gunIcons;

  /// Draws the card of `gunId` from the current record.
  void Setup(int gunId);
  void Unselect();
  /// The gun was bought: an owned, selected card.
  void Buy();
  bool IsSelected() const;

  int GunId() const { return gunId; }
  Engine::Observable<GunMenuItem*> OnSelectStream() const { return onSelectSubject.AsObservable(); }
  Engine::Observable<GunMenuItem*> OnBuyStream() const { return onBuySubject.AsObservable(); }

  void Awake() override;

 private:
  void Select();

  int gunId = 0;
  Engine::Subject<GunMenuItem*> onSelectSubject;
  Engine::Subject<GunMenuItem*> onBuySubject;
};

}  // namespace Game
