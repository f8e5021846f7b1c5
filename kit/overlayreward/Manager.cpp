/*
 * Runs the reward presentation as one coroutine, CoPlay, which shows scene nodes in turn and
 * starts tweens on them. The Prepare and SetReward methods set up nodes, texts and _coin; whether
 * a box is closed or the reward is coins is read back from which nodes are active. CoPlay polls
 * _state, which Claim and OnClickDecline change, to leave its wait and pick a branch. A Prepare
 * method must come before SetReward and SetClaimHeader, because Format erases what they set.
 */
#include "kit/overlayreward/Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Tavrel::HyperCasual::OverlayReward {

using Engine::Ease;
using Engine::Tweens;
using Engine::UiTweens;
using Engine::Vector3;

namespace {

// A layer belongs to one object and is not inherited, so the whole subtree is written, parent
// first.
void SetLayerDeep(Engine::Transform& t, int layer) {
  t.gameObject().SetLayer(layer);
  for (auto* child : t.Children()) SetLayerDeep(*child, layer);
}

}  // namespace

void Manager::Show(Engine::Component* c, bool value) {
  if (c) c->gameObject().SetActive(value);
}
void Manager::Show(Engine::GameObject* o, bool value) {
  if (o) o->SetActive(value);
}

// ActiveSelf ignores the parents, so the answer also holds between Prepare and Play, while the
// overlay is hidden.
bool Manager::IsBoxMode() const { return _presentBox && _presentBox->ActiveSelf(); }
bool Manager::IsCoinReward() const { return _coinReward && _coinReward->ActiveSelf(); }

void Manager::Format() {
  _state = State::PrePlay;
  _coin = 0;
  _claimHeaderMessage.clear();
  DestroyItem();
  Show(_overlay.Get(), false);
  Show(_background.Get(), false);
  Show(_headersRoot.Get(), false);
  Show(_rewardRoot.Get(), false);
  Show(_presentBox.Get(), false);
  Show(_openedRoot.Get(), false);
  Show(_coinReward.Get(), false);
  Show(_itemRoot.Get(), false);
  if (_cameraImage && _cameraImage->image) Show(_cameraImage->image.Get(), false);
  Show(_rewardImage.Get(), false);
  Show(_shine.Get(), false);
  Show(_flash.Get(), false);
  Show(_coinNumber.Get(), false);
  Show(_claimButton.Get(), false);
  Show(_declineButton.Get(), false);
  Show(_getLabel.Get(), false);
  // CoPlay gives the shine an endless rotation; without this kill the next presentation would add
  // a second one. The fade runs on the image and the rotation on its transform, so both targets
  // are killed.
  if (_shine) {
    Tweens::Kill(*_shine);
    Tweens::Kill(_shine->transform());
  }
}

void Manager::PrepareByPresentBox() {
  Format();
  Show(_presentBox.Get(), true);
}

void Manager::PrepareByOpenedCoin(int coin) {
  Format();
  Show(_openedRoot.Get(), true);
  SetReward(coin);
}

void Manager::PrepareByOpenedItem() {
  Format();
  Show(_openedRoot.Get(), true);
}

// The picture counts as a coin reward, since SetReward turns the coin node on, and that picks the
// coin sound at the claim. The image itself stays hidden until CoPlay finds its sprite.
void Manager::PrepareByOpenedImage(std::shared_ptr<Engine::Sprite> image, int rewardAmount) {
  Format();
  if (_rewardImage) {
    _rewardImage->SetSprite(std::move(image));
    _rewardImage->SetNativeSize();
  }
  SetReward(rewardAmount);
}

// Sets the number's text but leaves its visibility alone; CoPlay shows it only for an amount above
// zero.
void Manager::SetReward(int coin) {
  Show(_itemRoot.Get(), false);
  if (_cameraImage && _cameraImage->image) Show(_cameraImage->image.Get(), false);
  Show(_coinReward.Get(), true);
  _coin = coin;
  if (_coinNumber) _coinNumber->SetText("+" + std::to_string(coin));
}

void Manager::SetReward(const Engine::TemplateRef& item) {
  SetReward(item, Vector3(0.0f), Vector3(0.0f), Vector3(1.0f));
}

void Manager::SetReward(const Engine::TemplateRef& item, const Vector3& offsetPosition, const Vector3& rotation,
                        const Vector3& scale) {
  // The old item goes even when no new one can be made.
  DestroyItem();
  if (!_itemRoot) return;
  Engine::GameObject* copy = item.Instantiate(&_itemRoot->transform());
  if (!copy) return;
  PlaceItem(*copy, offsetPosition, rotation, scale);
}

void Manager::SetRewardObject(Engine::GameObject& item, const Vector3& offsetPosition, const Vector3& rotation,
                              const Vector3& scale) {
  // Placing the same object again must not destroy it first.
  if (_item.Get() != &item) DestroyItem();
  if (!_itemRoot) return;
  item.transform().SetParent(&_itemRoot->transform(), false);
  PlaceItem(item, offsetPosition, rotation, scale);
}

void Manager::PlaceItem(Engine::GameObject& item, const Vector3& offsetPosition, const Vector3& rotation,
                        const Vector3& scale) {
  _item = &item;
  Show(_itemRoot.Get(), true);
  // In a closed box the item shows once the box bursts.
  if (_cameraImage && _cameraImage->image) Show(_cameraImage->image.Get(), !IsBoxMode());
  // Hidden so that IsCoinReward gives false and the item sounds are chosen.
  Show(_coinReward.Get(), false);
  SetLayerDeep(item.transform(), _itemRoot->Layer());
  item.transform().SetLocalPosition(offsetPosition);
  item.transform().SetLocalRotation(Engine::EulerToQuaternion(rotation));
  item.transform().SetLocalScale(scale);
}

void Manager::DestroyItem() {
  if (_item) world().Destroy(*_item);
  _item = nullptr;
}

void Manager::WriteHeaders(const std::string& message) {
  for (auto& header : _headers)
    if (header) header->SetText(message);
}

void Manager::SetHeader(const std::string& message) { WriteHeaders(message); }
void Manager::SetClaimHeader(const std::string& message) { _claimHeaderMessage = message; }

Engine::RoutineHandle Manager::Play(ClaimDelegete onClaim, DeclineDelegate onDecline, CompleteDelegate onComplete) {
  // The new callbacks replace the old ones, so a presentation stopped below never reports its
  // completion.
  _onClaim = std::move(onClaim);
  _onDecline = std::move(onDecline);
  _onComplete = std::move(onComplete);
  Show(_overlay.Get(), true);
  playing.Stop();  // a new presentation replaces one still running
  playing = StartRoutine(CoPlay());
  return playing;
}

// Leaves the state alone, so both buttons keep working until Claim() is called, for instance after
// an advertisement that was not finished.
void Manager::OnClickClaim() {
  if (_state != State::WaitClaimOrDecline) return;
  if (_onClaim) _onClaim();
}

// Counts only during the wait: if called earlier, the state is overwritten when CoPlay reaches the
// buttons.
void Manager::Claim() { _state = State::PlayClaim; }

void Manager::OnClickDecline() {
  if (_state != State::WaitClaimOrDecline) return;
  if (_onDecline) _onDecline();
  // Set after the callback, so a decline closes even if onDecline called Claim().
  _state = State::Close;
}

Engine::Routine Manager::CoPlay() {
  using Engine::WaitSeconds;
  Engine::Transform* reward = _rewardRoot ? &_rewardRoot->transform() : nullptr;
  const bool hasSprite = _rewardImage && _rewardImage->GetSprite();

  // 1. The backdrop.
  _state = State::Appear;
  if (_cameraImage) _cameraImage->InitializeTexture();
  if (_background) {
    Show(_background.Get(), true);
    _background->SetAlpha(0.0f);
    co_await UiTweens::Fade(*_background, 1.0f, 0.25f);
  }
  // 2. The header.
  if (_headersRoot) {
    Show(_headersRoot.Get(), true);
    _headersRoot->SetAlpha(1.0f);
    auto& rect = Engine::RectTransform::Of(_headersRoot->gameObject());
    rect.SetLocalScale(Vector3(0.0f));
    // Not awaited: the header still grows for 0.1 s after the next step begins (0.35 against
    // 0.25).
    UiTweens::Scale(rect, 1.0f, 0.35f).SetEase(Ease::OutBack);
  }
  co_await WaitSeconds{0.25f};
  // 3. The reward and its shine.
  if (reward) {
    Show(_rewardRoot.Get(), true);
    reward->SetLocalScale(Vector3(0.0f));
    Tweens::Scale(*reward, 1.0f, 0.35f).SetEase(Ease::OutBack);
  }
  if (hasSprite) {
    Show(_rewardImage.Get(), true);
    auto& rect = _rewardImage->rectTransform();
    rect.SetLocalScale(Vector3(0.0f));
    UiTweens::Scale(rect, 1.0f, 0.35f).SetEase(Ease::OutBack);
  }
  if (_shine) {
    Show(_shine.Get(), true);
    _shine->SetAlpha(0.0f);
    // A relative turn of -360 degrees every 11 s; linear speed and incremental loops join the
    // turns without a jerk.
    Tweens::LocalRotate(_shine->transform(), Vector3(0, 0, -360), 11.0f, Engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
    UiTweens::Fade(*_shine, 0.5f, 0.5f);
  }
  co_await WaitSeconds{0.25f};
  // 4. The coin number; the reward turns and bobs.
  if (_coin > 0) Show(_coinNumber.Get(), true);
  if (reward) {
    Tweens::LocalRotate(*reward, Vector3(0, 360, 0), 3.0f, Engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
    // The path rises by 0.1 and returns to its start, so each 2.5 s loop begins where the last one
    // ended.
    const Vector3 origin = reward->LocalPosition();
    Tweens::LocalPath(*reward, {origin + Vector3(0, 0.1f, 0), origin}, 2.5f).SetEase(Ease::Linear).SetLoops(-1);
  }
  co_await WaitSeconds{0.25f};
  // 5. The buttons.
  _state = State::WaitClaimOrDecline;
  if (_claimButton) {
    Show(_claimButton.Get(), true);
    auto& rect = _claimButton->rectTransform();
    rect.SetLocalScale(Vector3(0.0f));
    UiTweens::Scale(rect, 1.0f, 0.35f).SetEase(Ease::OutBack);
  }
  Show(_declineButton.Get(), true);
  // 6. The player decides.
  while (_state == State::WaitClaimOrDecline) co_await Engine::WaitNextFrame{};
  Show(_claimButton.Get(), false);
  Show(_declineButton.Get(), false);

  // A decline has set Close, which matches neither branch and goes straight to the closing steps.
  if (_state == State::PlayClaim && IsBoxMode()) {
    // 7. The present box bursts open.
    if (reward) Tweens::Scale(*reward, 1.5f, 0.1f);
    co_await WaitSeconds{0.1f};
    if (reward) Tweens::Scale(*reward, 1.2f, 0.1f).SetEase(Ease::InCubic);
    co_await WaitSeconds{0.1f};
    if (reward) {
      // The endless turn and bob would write over the reset pose, so they end first. The swell
      // left the scale at 1.2, and the punch is to swing around 1.
      Tweens::Kill(*reward);
      reward->SetLocalPosition(Vector3(0.0f));
      reward->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
      reward->SetLocalScale(Vector3(1.0f));
      Tweens::PunchScale(*reward, Vector3(0.1f), 0.5f, 20, 1.0f);
    }
    // Asked only now because onClaim may have changed the reward during the wait.
    const bool coins = IsCoinReward();
    Show(_presentBox.Get(), false);
    Show(_openedRoot.Get(), true);
    // PlaceItem hid this image while the box was closed.
    if (_item && !coins && _cameraImage && _cameraImage->image) Show(_cameraImage->image.Get(), true);
    if (_flash) {
      Show(_flash.Get(), true);
      _flash->SetAlpha(1.0f);
      UiTweens::Fade(*_flash, 0.0f, 1.0f);
    }
    if (coins) {
      if (onOpenCoinBoxSe) onOpenCoinBoxSe();
    } else if (onOpenItemBoxSe) {
      onOpenItemBoxSe();
    }
    if (!_claimHeaderMessage.empty()) WriteHeaders(_claimHeaderMessage);
    // Step 4 skipped the number if the amount was still 0; an amount of 100 set by onClaim appears
    // here.
    if (_coin > 0) Show(_coinNumber.Get(), true);
    co_await WaitSeconds{2.0f};
  } else if (_state == State::PlayClaim) {
    // 8. The get label drops in.
    if (reward) {
      Tweens::Kill(*reward);
      reward->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    }
    const bool coins = IsCoinReward();
    // Runs when the label's drop ends, 0.35 s into the 2 s wait, or at once when there is no
    // label.
    auto landed = [this, reward, coins] {
      if (_flash) {
        Show(_flash.Get(), true);
        _flash->SetAlpha(1.0f);
        UiTweens::Fade(*_flash, 0.0f, 0.25f).SetEase(Ease::InCirc);
      }
      if (coins) {
        if (onOpenedCoinSe) onOpenedCoinSe();
      } else if (onOpenedItemSe) {
        onOpenedItemSe();
      }
      if (reward) Tweens::PunchScale(*reward, Vector3(0.2f), 0.5f, 20, 1.0f);
    };
    if (_getLabel) {
      Show(_getLabel.Get(), true);
      _getLabel->SetLocalScale(Vector3(100.0f));
      UiTweens::Scale(*_getLabel, 1.0f, 0.35f).SetEase(Ease::InCubic).OnComplete(landed);
    } else {
      landed();
    }
    if (!_claimHeaderMessage.empty()) WriteHeaders(_claimHeaderMessage);
    co_await WaitSeconds{2.0f};
  }

  // 9. Closing.
  _state = State::Close;
  if (reward) {
    // After a decline the turn and bob are still running, so they are killed before the shrink.
    Tweens::Kill(*reward);
    Tweens::Scale(*reward, 0.0f, 0.35f).SetEase(Ease::InBack);
  }
  if (hasSprite) UiTweens::Scale(_rewardImage->rectTransform(), 0.0f, 0.35f).SetEase(Ease::InBack);
  if (_shine) UiTweens::Fade(*_shine, 0.0f, 0.25f);
  // This 0.2 s and the 0.25 s below outlast the 0.35 s shrink, so it is finished before the
  // overlay hides.
  co_await WaitSeconds{0.2f};
  // 10.
  if (_headersRoot) UiTweens::Fade(*_headersRoot, 0.0f, 0.25f);
  if (_background) UiTweens::Fade(*_background, 0.0f, 0.25f);
  Show(_coinNumber.Get(), false);
  if (_getLabel && _getLabel->gameObject().ActiveSelf()) UiTweens::Scale(*_getLabel, 0.0f, 0.25f).SetEase(Ease::InBack);
  co_await WaitSeconds{0.25f};
  // 11.
  if (_rewardImage) _rewardImage->SetSprite(nullptr);
  Show(_overlay.Get(), false);
  if (_onComplete) _onComplete();
}

}  // namespace Tavrel::HyperCasual::OverlayReward
