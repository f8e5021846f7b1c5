/*
 * Plays the part of an ad service with timers and random draws, all driven by Update once SdkReady
 * has answered true. A load runs None, Loading, Ready, or falls back to None on failure; a show
 * call only sets a request flag, and Update uses up the loaded advertisement, waits on startTimer,
 * displays, then waits on endTimer and reports it hidden. Both ad kinds share those two timers and
 * one rectangle, so one advertisement is on screen at a time. Start must run before anything can
 * be drawn, but loads and callbacks work without it.
 */
#include "kit/ad/MaxSdkWrapperDummy.h"

#if !VELMORANT_RELEASE
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tavrel {

namespace {

const Engine::Color AD_COLOR{1, 0, 0, 0.5f};

// A number in [0, 1) from the engine's generator.
float Random01() { return static_cast<float>(Engine::Random::NextUInt() * (1.0 / 4294967296.0)); }

Engine::Image& AddRectangle(Engine::World& world, const char* name, Engine::Transform& parent,
                            Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 pivot) {
  // The layer is copied from the parent, so the canvas object needs its own layer before a
  // rectangle is added to it.
  Engine::GameObject& object = world.CreateGameObject(name, &parent);
  object.SetLayer(parent.gameObject().Layer());
  Engine::RectTransform& rect = Engine::RectTransform::Of(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  // With no extra size, the rectangle spans exactly the area between its anchors: 0.1 to 0.9
  // covers 80 percent of the parent in each direction.
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  Engine::Image& image = object.AddComponent<Engine::Image>();
  image.SetColor(AD_COLOR);
  // Catches touches, so nothing under a simulated advertisement can be pressed.
  image.SetRaycastTarget(true);
  // Hidden until shown; while disabled it must not be taken for a running advertisement.
  image.SetEnabled(false);
  return image;
}

}  // namespace

const char* MaxSdkWrapperDummy::LoadStateName(LoadState state) {
  switch (state) {
    case LoadState::None: return "None";
    case LoadState::Loading: return "Loading";
    case LoadState::Ready: return "Ready";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "Unknown";
}

MaxSdkWrapperDummy::MaxSdkWrapperDummy(Callbacks callbacks, Engine::Transform* parentTransform, bool needsGdprConsent)
    : MaxSdkWrapperBase(std::move(callbacks)), parentTransform(parentTransform) {
  // Asked once, here: going online later does not give the answer a value. The `this->` is needed
  // because the parameter hides the member of the same name.
  if (Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable)
    this->needsGdprConsent = needsGdprConsent;
}

MaxSdkWrapperDummy::~MaxSdkWrapperDummy() {
  // Before Start there is no canvas and nothing to destroy. The rectangles were created under the
  // canvas object, so they are not destroyed separately.
  if (Engine::Canvas* c = canvas.Get()) c->gameObject().world().Destroy(c->gameObject());
}

void MaxSdkWrapperDummy::Start() {
  // A second Start keeps the existing canvas instead of stacking another on top of it.
  if (canvas) return;
  Engine::Transform* parent = parentTransform.Get();
  // Without a parent, the canvas is created at the top of the current world.
  Engine::World& world = parent ? parent->gameObject().world() : Engine::World::Current();
  Engine::GameObject& canvasObject = world.CreateGameObject("dummyAdCanvas", parent);
  canvasObject.SetLayer(5);
  Engine::Canvas& c = canvasObject.AddComponent<Engine::Canvas>();
  c.SetSortingOrder(Engine::Canvas::MAX_SORTING_ORDER);
  // A stand-in of the development build: a real phone shows a real advertisement here.
  c.SetDeveloperOnly(true);
  canvas = &c;
  image = &AddRectangle(world, "dummyAdImage", canvasObject.transform(), {0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f});
  // The banner takes the full width and a tenth of the height.
  bannerImage = &AddRectangle(world, "dummyBannerImage", canvasObject.transform(), {0, 0}, {1, 0.1f}, {0.5f, 0});
}

bool MaxSdkWrapperDummy::StartBanner() {
  // Before Start there is no rectangle, so nothing is drawn, yet the result is still true.
  if (bannerImage) bannerImage->SetEnabled(true);
  return true;
}

void MaxSdkWrapperDummy::HideBanner() {
  Engine::Log::Info("Disable banner");
  if (bannerImage) bannerImage->SetEnabled(false);
}

bool MaxSdkWrapperDummy::SdkReady() {
  // One draw per query until the first success, so about 100 queries on average; after that no
  // more random numbers are used. Update does nothing until this has succeeded, so someone has to
  // keep asking.
  if (!sdkReady && Random01() < 0.01f) sdkReady = true;
  return sdkReady;
}

void MaxSdkWrapperDummy::LoadInterstitial() {
  // Ready is refused as well as Loading: a loaded advertisement has to be used up by a show before
  // the next load.
  if (interstitialLoadState != LoadState::None) {
    Engine::Log::Error(std::string("MaxSdkWrapperDummy.LoadInterstitial : busy! ") +
                       LoadStateName(interstitialLoadState));
    return;
  }
  interstitialLoadTimer = Engine::Random::Range(0.5f, 2.0f);
  interstitialLoadState = LoadState::Loading;
}

void MaxSdkWrapperDummy::LoadRewarded() {
  if (rewardedLoadState != LoadState::None) {
    Engine::Log::Error(std::string("MaxSdkWrapperDummy.LoadRewarded : busy! ") + LoadStateName(rewardedLoadState));
    return;
  }
  rewardedLoadTimer = Engine::Random::Range(0.5f, 2.0f);
  rewardedLoadState = LoadState::Loading;
}

void MaxSdkWrapperDummy::ShowInterstitial() {
  // Only a request: the display, its possible failure and the callbacks come from later Update
  // calls.
  if (InterstitialReady()) interstitialRequested = true;
}

void MaxSdkWrapperDummy::ShowRewarded() {
  if (RewardedReady()) rewardedRequested = true;
}

void MaxSdkWrapperDummy::SetAdVisible(bool visible) {
  if (image) image->SetEnabled(visible);
}

// Counts down one load and settles it. The state and timer are passed by reference so that both ad
// kinds share this code.
void MaxSdkWrapperDummy::UpdateLoading(LoadState& state, float& timer, const char* loadedText,
                                       const std::function<void()>& onLoadFailed, float dt) {
  if (state != LoadState::Loading) return;
  timer -= dt;
  if (timer > 0) return;
  if (Random01() >= loadFailureProbability) {
    Engine::Log::Info(loadedText);
    state = LoadState::Ready;
  } else {
    // Set before the callback, which may start the next load at once; a state still at Loading
    // would make that load be refused as busy.
    state = LoadState::None;
    Invoke(onLoadFailed);
  }
}

void MaxSdkWrapperDummy::Update() {
  if (!sdkReady) return;
  // Unscaled time, so a game paused by a time scale of 0 still gets its advertisements loaded and
  // closed.
  const float dt = Engine::Time::UnscaledDeltaTime();

  // Loads progress before the display steps and their early returns, so the next advertisement can
  // load while one is on screen.
  UpdateLoading(interstitialLoadState, interstitialLoadTimer, "Dummy Interstitial Loaded.",
                callbacks.OnInterstitialLoadFailed, dt);
  UpdateLoading(rewardedLoadState, rewardedLoadTimer, "Dummy Rewarded Loaded.", callbacks.OnRewardedLoadFailed, dt);

  if (startTimer > 0) {
    // With frames of 0.25 s, a startTimer of 0.5 goes to 0.25, then 0, and the display is decided
    // in that second frame.
    startTimer -= dt;
    // At 0 as well as below: a timer that lands exactly on 0 would otherwise never display.
    if (startTimer > 0) return;
    const bool displayed = Random01() >= displayFailureProbability;
    if (interstitialRequested) {
      if (displayed) {
        SetAdVisible(true);
        // The request flag stays set while the advertisement is visible; the end step reads it to
        // know which kind to report as hidden.
        endTimer = 2;
        Invoke(callbacks.OnInterstitialDisplayed);
      } else {
        // The load was already used up when the wait began, so a failed display needs a new load
        // before another show.
        interstitialRequested = false;
        Invoke(callbacks.OnInterstitialFailedToDisplay);
      }
    } else if (rewardedRequested) {
      if (displayed) {
        SetAdVisible(true);
        endTimer = 2;
        Invoke(callbacks.OnRewardedDisplayed);
      } else {
        rewardedRequested = false;
        Invoke(callbacks.OnRewardedFailedToDisplay);
      }
    }
  } else if (endTimer > 0) {
    endTimer -= dt;
    if (endTimer > 0) return;
    SetAdVisible(false);
    // Copied, because the flags are cleared before the callbacks that depend on them.
    const bool interstitial = interstitialRequested;
    const bool rewarded = rewardedRequested;
    // Cleared first: the hidden callbacks may ask for the next advertisement.
    interstitialRequested = false;
    rewardedRequested = false;
    if (interstitial) {
      Invoke(callbacks.OnInterstitialHidden);
    } else if (rewarded) {
      // The reward is reported before the hidden callback, so a handler of the latter already
      // knows whether one was earned.
      if (Random01() < rewardAcceptProbability) Invoke(callbacks.OnRewardedReceivedReward);
      Invoke(callbacks.OnRewardedHidden);
    }
  } else if (interstitialRequested) {
    if (interstitialLoadState == LoadState::Ready) {
      // The loaded advertisement is used up here, not when it is hidden, so a new load may begin
      // during the display.
      interstitialLoadState = LoadState::None;
      startTimer = 0.5f;
    }
  } else if (rewardedRequested && rewardedLoadState == LoadState::Ready) {
    rewardedLoadState = LoadState::None;
    startTimer = 1.0f;
  }
}

}  // namespace Tavrel
#endif
