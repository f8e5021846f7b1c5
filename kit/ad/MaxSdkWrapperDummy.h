#pragma once
// MaxSdkWrapperDummy: a simulated ad-mediation service for development builds. It pretends to
// load and show advertisements with random delays and random failures, drawn from the
// engine's random generator (so a seed reproduces a run), and draws a red rectangle at half
// opacity where an advertisement or the banner would be, on its own canvas above everything.
//
// Timings, in real (unscaled) seconds: a load takes a uniform 0.5 to 2 s and fails with
// probability 0.2; an interstitial is displayed 0.5 s after the request and a rewarded one
// after 1 s, a display fails with probability 0.2; an advertisement stays 2 s; a rewarded view
// grants its reward with probability 0.8. The service becomes ready with probability 0.01 at
// each SdkReady query. Clicks and revenue are never simulated.
//
// Only in builds with developer tools (not in release builds: VELMORANT_RELEASE).
#if !VELMORANT_RELEASE
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/ad/MaxSdkWrapperBase.h"

namespace Tavrel {

class MaxSdkWrapperDummy final : public MaxSdkWrapperBase {
 public:
  enum class LoadState { None = 0, Loading = 1, Ready = 2 };
  static constexpr float loadFailureProbability = 0.2f;
  static constexpr float displayFailureProbability = 0.2f;
  static constexpr float rewardAcceptProbability = 0.8f;

  /// The simulated screen is built under `parentTransform` at Start. `needsGdprConsent` is what
  /// NeedsGdprConsent answers, when the device is online now; offline it has no value for the run.
  MaxSdkWrapperDummy(Callbacks callbacks, Engine::Transform* parentTransform, bool needsGdprConsent);
  ~MaxSdkWrapperDummy() override;

  void Start() override;
  bool StartBanner() override;
  void HideBanner() override;
  bool SdkReady() override;
  std::optional<bool> NeedsGdprConsent() override { return needsGdprConsent; }
  bool InterstitialReady() override { return interstitialLoadState == LoadState::Ready; }
  bool RewardedReady() override { return rewardedLoadState == LoadState::Ready; }
  void LoadInterstitial() override;
  void LoadRewarded() override;
  void ShowInterstitial() override;
  void ShowRewarded() override;
  void Update() override;

  // Read by tests and the check scene.
  LoadState InterstitialLoadState() const { return interstitialLoadState; }
  LoadState RewardedLoadState() const { return rewardedLoadState; }
  /// The advertisement rectangle and the banner rectangle, empty before Start.
  Engine::Image* AdImage() const { return image.Get(); }
  Engine::Image* BannerImage() const { return bannerImage.Get(); }
  Engine::Canvas* AdCanvas() const { return canvas.Get(); }

  static const char* LoadStateName(LoadState state);

 private:
  void UpdateLoading(LoadState& state, float& timer, const char* loadedText, const std::function<void()>& onLoadFailed,
                     float dt);
  void SetAdVisible(bool visible);

  Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Image> bannerImage;
  std::optional<bool> needsGdprConsent;
  Engine::Ref<Engine::Transform> parentTransform;
  LoadState interstitialLoadState = LoadState::None;
  LoadState rewardedLoadState = LoadState::None;
  float interstitialLoadTimer = 0;
  float rewardedLoadTimer = 0;
  bool interstitialRequested = false;
  bool rewardedRequested = false;
  float startTimer = 0;
  float endTimer = 0;
  bool sdkReady = false;
};

}  // namespace Tavrel
#endif
