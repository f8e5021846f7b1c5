#pragma once
// Manager: a full-screen reward presentation on the interface. A header, a reward (a coin
// amount, a 3D item drawn through a camera image, or a picture), optionally hidden in a
// present box that bursts open, a claim button and a decline button.
//
// Use: one of the Prepare* operations (each resets everything first with Format), SetReward,
// SetHeader, SetClaimHeader, then Play(onClaim, onDecline, onComplete). A press on claim calls
// onClaim; the claim goes through only when the caller then calls Claim() (after a rewarded
// advertisement, say). A press on decline calls onDecline and closes. onComplete runs when
// the overlay has closed.
//
// Timeline (game time): appear 1 s (backdrop 0.25 s, then the header, the reward and the coin
// number 0.25 s apart), the buttons, the wait for the player; a box claim: 0.2 s swell, the
// box bursts, 2 s; a claim without a box: the get label drops in, 2 s; closing 0.45 s, then
// hidden and onComplete. Box mode is on while the present box is active; the reward is coins
// while the coin reward is active. An item in a closed box stays out of sight (its camera image
// is hidden) until the box bursts open. The sound hooks are called as the box opens (box mode) or
// as the get label lands (no box); each may be empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "kit/ui/CameraImage.h"

namespace Tavrel::HyperCasual::OverlayReward {

class Manager final : public Engine::Component {
 public:
  enum class State { PrePlay = 0, Appear = 1, WaitClaimOrDecline = 2, PlayClaim = 3, Close = 4 };
  using ClaimDelegete = std::function<void()>;
  using DeclineDelegate = std::function<void()>;
  using CompleteDelegate = std::function<void()>;
  using SeDelegate = std::function<void()>;

  // Scene settings. The component sits outside `_overlay` (the visible whole), so hiding the
  // overlay does not stop its presentation.
  Engine::Ref<Engine::GameObject> _overlay;
  Engine::Ref<Engine::Image> _background;
  Engine::Ref<CameraImage> _cameraImage;
  Engine::Ref<Engine::CanvasGroup> _headersRoot;
  std::vector<Engine::Ref<Engine::Text>> _headers;
  Engine::Ref<Engine::GameObject> _rewardRoot;
  Engine::Ref<Engine::GameObject> _presentBox;
  Engine::Ref<Engine::GameObject> _openedRoot;
  Engine::Ref<Engine::GameObject> _coinReward;
  /// The 3D node that holds an item reward (seen by the camera image's camera).
  Engine::Ref<Engine::GameObject> _itemRoot;
  Engine::Ref<Engine::Image> _rewardImage;
  Engine::Ref<Engine::Image> _shine;
  Engine::Ref<Engine::Image> _flash;
  Engine::Ref<Engine::Text> _coinNumber;
  Engine::Ref<Engine::Graphic> _claimButton;
  Engine::Ref<Engine::Graphic> _declineButton;
  Engine::Ref<Engine::RectTransform> _getLabel;

  SeDelegate onOpenItemBoxSe;
  SeDelegate onOpenCoinBoxSe;
  SeDelegate onOpenedItemSe;
  SeDelegate onOpenedCoinSe;

  void Format();
  void PrepareByPresentBox();
  void PrepareByOpenedCoin(int coin);
  void PrepareByOpenedItem();
  void PrepareByOpenedImage(std::shared_ptr<Engine::Sprite> image, int rewardAmount);

  void SetReward(int coin);
  void SetReward(const Engine::TemplateRef& item);
  void SetReward(const Engine::TemplateRef& item, const Engine::Vector3& offsetPosition,
                 const Engine::Vector3& rotation, const Engine::Vector3& scale);
  /// Takes over an existing object: it moves under the item root and is destroyed by the
  /// overlay with the next Format or SetReward.
  void SetRewardObject(Engine::GameObject& item, const Engine::Vector3& offsetPosition, const Engine::Vector3& rotation,
                       const Engine::Vector3& scale);
  void SetHeader(const std::string& message);
  void SetClaimHeader(const std::string& message);

  /// Shows the overlay and starts the presentation (ending one still running); the handle
  /// can be awaited.
  Engine::RoutineHandle Play(ClaimDelegete onClaim, DeclineDelegate onDecline, CompleteDelegate onComplete);
  /// The claim button: calls onClaim while waiting for the player.
  void OnClickClaim();
  /// Lets the claim go through.
  void Claim();
  /// The decline button: calls onDecline and closes, while waiting for the player.
  void OnClickDecline();

  State CurrentState() const { return _state; }
  int Coin() const { return _coin; }
  Engine::GameObject* Item() const { return _item.Get(); }
  bool IsBoxMode() const;
  bool IsCoinReward() const;

 private:
  Engine::Routine CoPlay();
  void DestroyItem();
  void PlaceItem(Engine::GameObject& item, const Engine::Vector3& offsetPosition, const Engine::Vector3& rotation,
                 const Engine::Vector3& scale);
  void WriteHeaders(const std::string& message);
  static void Show(Engine::Component* c, bool value);
  static void Show(Engine::GameObject* o, bool value);

  ClaimDelegete _onClaim;
  DeclineDelegate _onDecline;
  CompleteDelegate _onComplete;
  State _state = State::PrePlay;
  Engine::Ref<Engine::GameObject> _item;
  int _coin = 0;
  std::string _claimHeaderMessage;
  Engine::RoutineHandle playing;
};

}  // namespace Tavrel::HyperCasual::OverlayReward
