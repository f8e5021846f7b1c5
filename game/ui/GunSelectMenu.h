#pragma once
// GunSelectMenu: the sliding panel of the four guns. Between levels the player opens it to try
// any gun, buy an unlocked one and choose the gun to play with.
//
// Selecting a card emits its gun on OnGunSelectStream (when the selection changed); an owned
// gun also becomes the record's current gun (saved). A gun that is not owned can be tried but
// not kept: the blocker covers the screen, OnSelectInvalidGunStream fires, and every attempt to
// leave (close button, blocker, Hide by the first shot) fires it again instead of closing.
// Buying (coins at least the price, gun unlocked) takes the price, stores the gun, reports it to
// analytics, plays the coin sound, saves, and selects the card.
//
// While the menu is open, the outside button covers the screen around the panel: a tap there
// closes the menu (as the close button does) and nothing else, so the tap never reaches the
// game behind it and never fires the gun.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Unit.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace Game {

class GunMenuItem;

class GunSelectMenu final : public Engine::Component {
 public:
  // Scene data.
  Engine::Ref<Engine::Button> closeButton;
  /// Index = gun id.
  std::vector<Engine::Ref<GunMenuItem>> items;
  Engine::Ref<Engine::Button> blockerButton;
  /// Covers the screen beside the panel while the menu is open; a click closes the menu.
  Engine::Ref<Engine::Button> outsideButton;
  Engine::Ref<Engine::RectTransform> contentRect;

  /// Opens the menu; `onClose` (may be empty) is called when it closes.
  void Show(std::function<void()> onClose);
  /// Closes the menu if the selected gun is owned; otherwise stays open and fires the
  /// invalid-gun stream.
  void Hide();
  bool IsActive() const { return isActive; }
  GunMenuItem* CurrentSelectedItem() const;

  Engine::Observable<int> OnGunSelectStream() const { return onGunSelectSubject.AsObservable(); }
  Engine::Observable<Engine::Unit> OnSelectInvalidGunStream() const { return onSelectInvalidGunSubject.AsObservable(); }

  void Awake() override;
  void Start() override;

 private:
  bool SelectedIsOwned() const;
  void OnSelect(GunMenuItem& item);
  void OnBuy(GunMenuItem& item);
  float PanelHeight() const;

  std::function<void()> onClose;
  Engine::Ref<GunMenuItem> currentSelectedItem;
  Engine::Subject<int> onGunSelectSubject;
  Engine::Subject<Engine::Unit> onSelectInvalidGunSubject;
  bool isActive = false;
  bool subscribed = false;
};

}  // namespace Game
