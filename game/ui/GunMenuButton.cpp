/*
 * Slides the gun menu button in and out and keeps its picture and dot current. Awake prepares the
 * click stream and then hides the object; after that Show and Hide drive it, and Show rereads the
 * user data each time.
 */
#include "game/ui/GunMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/data/GameNotification.h"
#include "game/data/IUserDataProvider.h"
#include "services/ServiceLocator.h"

namespace Game {

void GunMenuButton::Awake() {
  button = GetComponent<Engine::Button>();
  rect = &Engine::RectTransform::Of(gameObject());
  // Share puts the subscribers behind one throttle, so opening the menu and clearing the dot react
  // to the same clicks.
  if (button) onClickStream = button->OnClickStream().ThrottleFirst(CLICK_INTERVAL_SECONDS).Share();
  gameObject().SetActive(false);
}

void GunMenuButton::Start() {
  onClickStream
      .Subscribe([this](const Engine::Unit&) {
        // The hint is cleared only if the dot's condition holds. With a price of 500 and 300 coins
        // a click leaves it set, so the dot can still appear once the coins suffice.
        if (ShowDot()) Data::GameNotification::SetNewGunUnlocked(false);
        if (auto* dot = notificationDot.Get()) dot->gameObject().SetActive(false);
      })
      .AddTo(*this);
}

bool GunMenuButton::ShowDot() {
  if (!Data::GameNotification::NewGunUnlocked()) return false;
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  return provider && provider->UserData().coin > Data::GameNotification::NewGunPrice();
}

void GunMenuButton::ShowGun(int id) {
  Engine::Image* image = gunImage.Get();
  // An id outside the list leaves the picture as it is.
  if (!image || id < 0 || static_cast<size_t>(id) >= gunIcons.size() || !gunIcons[static_cast<size_t>(id)]) return;
  image->SetSprite(gunIcons[static_cast<size_t>(id)]);
}

void GunMenuButton::Show() {
  gameObject().SetActive(true);
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>()) ShowGun(provider->UserData().currentGunId);
  if (auto* dot = notificationDot.Get()) dot->gameObject().SetActive(ShowDot());
  Engine::Tweens::Complete(*rect);
  // The button's own width is its hidden offset: at 160 wide it travels from 160 to 0 here, and
  // back to 160 in Hide.
  const float width = rect->Size().x;
  Engine::UiTweens::AnchorPosX(*rect, 0.0f, 0.5f).From(width).SetEase(Engine::Ease::OutBack).OnComplete([this] {
    if (button) button->SetInteractable(true);
  });
}

void GunMenuButton::Hide() {
  if (button) button->SetInteractable(false);
  Engine::Tweens::Complete(*rect);
  Engine::UiTweens::AnchorPosX(*rect, rect->Size().x, 0.35f).OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace Game
