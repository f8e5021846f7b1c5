/*
 * Draws one gun card from the user data and reports clicks on it. Setup derives the state of the
 * widgets from the record; selecting and buying leave through two streams that carry the card
 * itself. The selection is stored nowhere but in the active state of the frame, which Select,
 * Unselect and IsSelected share. The card takes no coins: GunSelectMenu pays first and then calls
 * Buy.
 */
#include "game/ui/GunMenuItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserDataExtensions.h"
#include "services/ServiceLocator.h"

namespace Game {

namespace {
void SetShown(Engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
// An index outside the list gives a null sprite instead of reading past the end.
std::shared_ptr<Engine::Sprite> At(const std::vector<std::shared_ptr<Engine::Sprite>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void GunMenuItem::Awake() {
  if (auto* b = backgroundButton.Get())
    b->OnClickStream()
        .Subscribe([this](const Engine::Unit&) {
          if (!IsSelected()) Select();
        })
        .AddTo(*this);
  if (auto* b = buyButton.Get())
    b->OnClickStream().Subscribe([this](const Engine::Unit&) { onBuySubject.OnNext(this); }).AddTo(*this);
}

void GunMenuItem::Setup(int id) {
  gunId = id;
  // The icon needs no user data, so it is set even when the provider is missing.
  if (auto* icon = gunIcon.Get()) icon->SetSprite(At(gunIcons, id));
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  if (!provider) return;
  const Data::UserData& user = provider->UserData();
  const auto& parameter = Data::GameParameter::Instance();
  // The two flags give three looks: neither shows the unlock level, unlocked alone shows the buy
  // button, and owned shows neither of them, even below the unlock level.
  const bool unlocked = Data::UserDataExtensions::IsGunUnlocked(user, id);
  const bool owned = Data::UserDataExtensions::HasGun(user, id);
  if (auto* bg = backgroundImage.Get()) bg->SetSprite(At(backgroundSprites, owned ? 0 : 1));
  const size_t i = static_cast<size_t>(id);
  // An id beyond the table gives 0; a negative id becomes a huge size_t and gives 0 too.
  const int unlockLevel = i < parameter.gunUnlockLevels.size() ? parameter.gunUnlockLevels[i] : 0;
  const int price = i < parameter.gunPrices.size() ? parameter.gunPrices[i] : 0;
  if (auto* label = unlockLabel.Get()) label->SetText("Lv. " + std::to_string(unlockLevel));
  SetShown(unlockInfo.Get(), !owned && !unlocked);
  if (auto* b = buyButton.Get()) b->gameObject().SetActive(unlocked && !owned);
  if (auto* b = tryButton.Get()) b->gameObject().SetActive(false);
  // The frame follows the saved gun, so redrawing removes it from a card that was selected but not
  // owned.
  if (auto* frame = selectionFrame.Get()) frame->gameObject().SetActive(id == user.currentGunId);
  if (auto* label = priceLabel.Get()) label->SetText(std::to_string(price));
  // At a price of 500, 499 coins show the cover and disable the button, while 500 enable it.
  SetShown(buyButtonOverlay.Get(), user.coin < price);
  if (auto* b = buyButton.Get()) b->SetInteractable(user.coin >= price);
}

bool GunMenuItem::IsSelected() const {
  auto* frame = selectionFrame.Get();
  return frame && frame->gameObject().ActiveSelf();
}

void GunMenuItem::Unselect() {
  if (auto* frame = selectionFrame.Get()) frame->gameObject().SetActive(false);
}

void GunMenuItem::Select() {
  if (auto* frame = selectionFrame.Get()) frame->gameObject().SetActive(true);
  onSelectSubject.OnNext(this);
}

// Expects the purchase to be in the record already, because Select makes the menu check ownership
// and store the gun as the current one.
void GunMenuItem::Buy() {
  SetShown(unlockInfo.Get(), false);
  if (auto* b = buyButton.Get()) b->gameObject().SetActive(false);
  if (auto* bg = backgroundImage.Get()) bg->SetSprite(At(backgroundSprites, 0));
  Select();
}

}  // namespace Game
