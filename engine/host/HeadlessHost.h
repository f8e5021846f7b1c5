#pragma once
// The headless host: no window, no GPU, no audio device. Frames run back to back on the
// world's SimulatedClock, advanced by HostOptions::frameSeconds before each frame, so a run
// with the same seed, options and presses is the same run. The screen has the options' fixed
// size and no graphics context, and sound goes to the null audio back end (no device is
// opened); Application::OpenURL records the address instead of starting a browser, and a
// haptic pulse is recorded and logged instead of played. The run
// ends after HostOptions::frames, or, with frames 0, when Application::Quit is called or a
// signal arrives. A screenshot cannot be taken: asking for one logs an error
// and the run goes on without it.
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace Engine {

class HeadlessHost final : public Host {
 public:
  /// Returns 1 (with a logged error) when `world` does not run on a SimulatedClock.
  int Run(std::shared_ptr<World> world, const HostOptions& options) override;

  /// URLs the game asked to open during the last run (Application::OpenURL): recorded and
  /// logged, never opened.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
  /// Haptic pulses the game asked for during the last run (Haptics::PulseMedium).
  int HapticPulses() const { return hapticPulses; }

 private:
  std::vector<std::string> openedUrls;
  int hapticPulses = 0;
};

}  // namespace Engine
