/*
 * Counts each requested pulse, then hands it to the installed player function or, when there is
 * none, to the platform's own pulse. The counter and the player are file-level state shared by the
 * static methods. A process-state callback puts both back to zero and empty.
 */
#include "engine/platform/Haptics.h"

#include <utility>

#include "engine/core/ProcessState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

int pulseCount = 0;
Haptics::Player player;

[[maybe_unused]] const bool registered = ProcessState::Register("haptics", [] {
  pulseCount = 0;
  player = nullptr;
});

#ifdef __EMSCRIPTEN__
// Browsers refuse (and complain about) a vibration before the first user gesture.
// clang-format off
EM_JS(void, velmorant_vibrate, (int milliseconds), {
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on
#endif

void PlatformPulse(HapticPulse pulse) {
#ifdef __EMSCRIPTEN__
  // Only the web build acts here; elsewhere the pulse is dropped after being counted.
  if (pulse == HapticPulse::MediumImpact) velmorant_vibrate(Haptics::MEDIUM_PULSE_MILLISECONDS);
#else
  (void)pulse;
#endif
}

}  // namespace

void Haptics::PulseMedium() {
  // Counted before the dispatch, so a player that reads PulseCount already sees this pulse.
  ++pulseCount;
  if (player)
    player(HapticPulse::MediumImpact);
  else
    PlatformPulse(HapticPulse::MediumImpact);
}

int Haptics::PulseCount() { return pulseCount; }
void Haptics::ResetPulseCount() { pulseCount = 0; }
void Haptics::SetPlayer(Player value) { player = std::move(value); }

}  // namespace Engine
