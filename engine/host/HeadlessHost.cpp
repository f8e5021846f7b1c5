/*
 * Steps a World on its simulated clock with no window, graphics context or audible sound, as fast
 * as the loop can go. Scripted presses and typed lines are fed before the frame they belong to,
 * unless a replay is being played back. Haptic pulses and opened URLs are recorded in the host
 * instead of reaching a device.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/host/PressScript.h"
#include "engine/host/ReplaySession.h"
#include "engine/host/TypingScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"

namespace Engine {

int HeadlessHost::Run(std::shared_ptr<World> world, const HostOptions& options) {
  SimulatedClock* clock = world->Simulated();
  if (!clock) {
    Log::Error("HeadlessHost.Run: the world must run on a simulated clock");
    return 1;
  }
  // Logged as an error, yet the run goes on and its exit code is unaffected.
  if (!options.screenshotPath.empty())
    Log::Error("HeadlessHost.Run: no screenshot in a headless run (there is no picture); '" + options.screenshotPath +
               "' is not written");

  clock->SetStep(options.frameSeconds);
  Screen::SetSize(options.width, options.height);
  Screen::SetGraphicsContext(false);
  AudioSystem::SetBackendKind(AudioBackendKind::Null);
  PressScript presses(options.presses);
  TypingScript typing(options.lines);
  ReplaySession* const replay = options.replay.get();
  const std::string dataDir = options.dataDir.empty() ? Application::PersistentDataPath() : options.dataDir;
  if (replay && !replay->Begin(*world, dataDir)) return 1;
  if (options.start) World::Guard("Host start", nullptr, [&] { options.start(*world); });

  openedUrls.clear();
  hapticPulses = 0;
  Haptics::SetPlayer([this](HapticPulse) {
    ++hapticPulses;
    Log::Info("HeadlessHost: haptic pulse (medium impact)");
  });
  Application::SetUrlOpener([this](const std::string& url) {
    openedUrls.push_back(url);
    Log::Info("HeadlessHost: not opening " + url + " (headless)");
    return true;
  });

  // A stop requested by the start hook means no frame runs at all. With frames = 3, n takes 0, 1
  // and 2, and the hook below runs before the second.
  for (std::int64_t n = 0; (options.frames == 0 || n < options.frames) && !StopRequested(); ++n) {
    if (n == 1 && options.afterFirstFrame)
      World::Guard("Host after the first frame", nullptr, [&] { options.afterFirstFrame(*world); });
    const std::uint64_t frame = world->GetTime().frameCount + 1;
    if (!replay || !replay->Replaying()) {
      presses.FeedBefore(frame);
      typing.FeedBefore(frame);
    }
    if (!replay) {
      world->Step(1);
      continue;
    }
    // A session supplies each frame's step, so the clock is advanced by hand and Frame called
    // directly.
    clock->Advance(replay->BeforeFrame(frame));
    world->Frame();
  }
  int exitCode = StopRequested() ? StopExitCode() : 0;
  if (replay && !replay->End(world->GetTime().frameCount) && exitCode == 0) exitCode = 1;
  // Both handlers capture this host, so they are removed before it can go away.
  Application::SetUrlOpener({});
  Haptics::SetPlayer({});
  return exitCode;
}

}  // namespace Engine
