/*
 * Slides the gun panel in and out and turns card clicks into selections and purchases in the
 * player's record. Show redraws the cards, takes the record's current gun as the selection and
 * starts the slide; after that the cards' streams drive OnSelect and OnBuy. Hide asks
 * SelectedIsOwned first and keeps the panel open while the answer is no. isActive tells an open
 * panel from one still sliding out, whose object stays active until the slide ends.
 */
#include "game/ui/GunSelectMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserDataExtensions.h"
#include "game/data/UserRecord.h"
#include "game/ui/GunMenuItem.h"
#include "services/ServiceLocator.h"
#include "services/analytics/IAnalyticService.h"
#include "services/sound/Sound.h"

namespace Game {

namespace {
std::shared_ptr<Data::IUserDataProvider> Provider() { return ServiceLocator::Resolve<Data::IUserDataProvider>(); }
}  // namespace

void GunSelectMenu::Awake() {
  if (auto* b = closeButton.Get()) b->SetInteractable(false);
  gameObject().SetActive(false);
}

void GunSelectMenu::Start() {
  // Show calls this directly and the engine can call it again, so the flag keeps a click from
  // being handled twice.
  if (subscribed) return;
  subscribed = true;
  if (auto* b = closeButton.Get()) b->OnClickStream().Subscribe([this](const Engine::Unit&) { Hide(); }).AddTo(*this);
  if (auto* b = blockerButton.Get())
    b->OnClickStream()
        .Subscribe([this](const Engine::Unit&) {
          if (!SelectedIsOwned()) onSelectInvalidGunSubject.OnNext();
        })
        .AddTo(*this);
  if (auto* b = outsideButton.Get())
    b->OnClickStream()
        .Subscribe([this](const Engine::Unit&) {
          // The object stays active during the 0.25 s closing slide, so a tap can still arrive
          // here; without the check it would run Hide again.
          if (isActive) Hide();
        })
        .AddTo(*this);
  for (auto& ref : items) {
    GunMenuItem* item = ref.Get();
    if (!item) continue;
    item->OnSelectStream().Subscribe([this](GunMenuItem* i) { OnSelect(*i); }).AddTo(*this);
    item->OnBuyStream().Subscribe([this](GunMenuItem* i) { OnBuy(*i); }).AddTo(*this);
  }
}

float GunSelectMenu::PanelHeight() const {
  auto* rect = contentRect.Get();
  if (!rect) return 0;
  const auto corners = rect->WorldCorners();
  // Corners at y 100 and 700 give 600, so the panel slides between -600 and 0.
  return std::abs(corners[1].y - corners[0].y);
}

GunMenuItem* GunSelectMenu::CurrentSelectedItem() const { return currentSelectedItem.Get(); }

// A missing provider or an empty selection counts as not owned, which makes Hide refuse to close.
bool GunSelectMenu::SelectedIsOwned() const {
  auto provider = Provider();
  GunMenuItem* item = currentSelectedItem.Get();
  return provider && item && Data::UserDataExtensions::HasGun(provider->UserData(), item->GunId());
}

void GunSelectMenu::Show(std::function<void()> callback) {
  isActive = true;
  gameObject().SetActive(true);
  Start();  // subscriptions exist before the first click, also when opened in the frame it is made
  auto provider = Provider();
  const int current = provider ? provider->UserData().currentGunId : 0;
  for (size_t i = 0; i < items.size(); ++i) {
    GunMenuItem* item = items[i].Get();
    if (!item) continue;
    item->Setup(static_cast<int>(i));
    if (static_cast<int>(i) == current) currentSelectedItem = item;
  }
  if (auto* b = blockerButton.Get()) b->gameObject().SetActive(false);
  onClose = std::move(callback);
  if (auto* rect = contentRect.Get()) {
    // Stops a closing slide still under way, so that two tweens do not drive the same y.
    Engine::Tweens::Kill(rect->transform());
    Engine::Transform& t = rect->transform();
    Engine::Ref<Engine::Button> close = closeButton;
    Engine::Tweens::MoveY(t, 0.0f, 0.5f).From(-PanelHeight()).SetEase(Engine::Ease::OutBack).OnComplete([close] {
      if (auto* b = close.Get()) b->SetInteractable(true);
    });
  } else if (auto* b = closeButton.Get()) {
    b->SetInteractable(true);
  }
}

void GunSelectMenu::Hide() {
  if (!SelectedIsOwned()) {
    onSelectInvalidGunSubject.OnNext();
    return;
  }
  isActive = false;
  if (auto* b = closeButton.Get()) b->SetInteractable(false);
  if (auto* rect = contentRect.Get()) {
    Engine::Tweens::Kill(rect->transform());
    Engine::Ref<Engine::GameObject> self(&gameObject());
    Engine::Tweens::MoveY(rect->transform(), -PanelHeight(), 0.25f)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([this, self] {
          // Show may have reopened the menu during the slide, and then the object must stay
          // active. The reference is tested before isActive because that field belongs to the same
          // object.
          if (self.Get() && !isActive) self->SetActive(false);
        });
  } else {
    gameObject().SetActive(false);
  }
  // Emptied before the call, so a callback that opens the menu again can store a new one without
  // losing it. It runs as the slide starts, not when it ends.
  auto callback = std::move(onClose);
  onClose = nullptr;
  if (callback) callback();
}

void GunSelectMenu::OnSelect(GunMenuItem& item) {
  auto provider = Provider();
  const bool owned = provider && Data::UserRecord(*provider).SelectGun(item.GunId());
  // Updated before the early return below, so selecting the current card again still refreshes the
  // blocker.
  if (auto* b = blockerButton.Get()) b->gameObject().SetActive(!owned);
  if (currentSelectedItem.Get() == &item) return;
  if (auto* previous = currentSelectedItem.Get()) previous->Unselect();
  // Stored before the streams fire, so listeners that read CurrentSelectedItem get the new card.
  currentSelectedItem = &item;
  onGunSelectSubject.OnNext(item.GunId());
  if (!owned) onSelectInvalidGunSubject.OnNext();
}

void GunSelectMenu::OnBuy(GunMenuItem& item) {
  auto provider = Provider();
  if (!provider) return;
  if (!Data::UserRecord(*provider).BuyGun(item.GunId())) return;
  if (auto analytics = ServiceLocator::Resolve<IAnalyticService>()) analytics->PurchaseGun(item.GunId());
  Sound::Play(Sound::Se::CoinsBuy);
  item.Buy();
  // The purchase lowered the coins, so every card is redrawn to show which prices are still within
  // reach.
  for (size_t i = 0; i < items.size(); ++i)
    if (GunMenuItem* other = items[i].Get()) other->Setup(static_cast<int>(i));
}

}  // namespace Game
