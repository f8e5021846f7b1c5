#pragma once
// CoreServiceRunner: lives for the whole run (made from the template
// "Prefabs/CoreServiceRunner") and drives the start-up behind the loading screen, across
// frames:
//   1. stops the game clock (time scale 0); the gauge gets three steps;
//   2. waits until the ad service is ready (IAdService::WaitForReady, no time-out);
//   3. one step; the consent step: nothing when Gdpr::CanSkipCheck, else the window
//      "Prefabs/GdprWindow" under overlayCanvas and its GdprCheck;
//   4. one step; advertising and its banner start; when consent was not given and is known to
//      apply now, CanSkipCheck goes back to false so that the window is offered next start;
//   5. one step;
//   6. without a stored test group, waits while the remote configuration is being obtained, at
//      most MAX_REMOTE_CONFIG_WAIT seconds of real time (checked once a frame);
//   7. RemoteConfig::Initialize (assigns and stores a group when none is stored);
//   8. restarts the clock (time scale 1), hides the gauge's object and the black screen.
// Beside these steps, from the frame after Initialize on (and never on the run's first frame,
// which shows the loading screen as soon as it can), it runs `preparations` in turn, one call a
// frame, each until it returns false: work the first level would otherwise do in one of
// its frames (pictures drawn once), done piece by piece while the loading screen shows.
// It also counts frames for IFPSCounterService, every frame, from its creation.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/ui/LoadingLogo.h"
#include "services/bootstrap/IFPSCounterService.h"
#include "services/consent/GdprWindow.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace Game {

class CoreServiceRunner final : public Engine::Component, public IFPSCounterService {
 public:
  static constexpr const char* GDPR_WINDOW_PATH = "Prefabs/GdprWindow";
  static constexpr float MAX_REMOTE_CONFIG_WAIT = 5.0f;
  static constexpr float FPS_SAMPLE_SECONDS = 0.5f;
  static constexpr int LOADING_STEPS = 3;

  // Template data.
  Engine::Ref<Engine::Canvas> overlayCanvas;
  Engine::Ref<Tavrel::HyperCasual::LoadingLogo> loadingLogo;
  Engine::Ref<Engine::Image> blackScreen;
  /// Work done behind the loading screen: each does one piece a call and returns whether any
  /// is left (work added after Initialize is taken up too, while the first is still running).
  std::vector<std::function<bool()>> preparations;

  /// Starts the start-up routine.
  void Initialize(std::shared_ptr<Game::RemoteConfig> remoteConfig);

  float FPS() const override { return fps; }
  float AverageFPS() const override { return averageFps; }
  /// Step 8 has run: the game clock runs.
  bool Started() const { return started; }
  /// The consent window, once the consent step made it (nullptr otherwise).
  GdprWindow* Window() const { return window.Get(); }

  void Awake() override;
  void Update() override;

 private:
  Engine::Routine CoStartUp();
  Engine::Routine CoPrepare();

  std::shared_ptr<Game::RemoteConfig> remoteConfig;
  Engine::Ref<GdprWindow> window;
  int frameCount = 0;
  float prevTime = 0;
  float fps = 0;
  float averageFps = 0;
  std::uint64_t framesSinceStart = 0;
  double gameTimeAtStart = 0;
  bool started = false;
};

}  // namespace Game
