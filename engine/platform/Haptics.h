#pragma once
// Haptics: short vibrations of the device, such as the medium-impact pulse of a shot. Main
// thread only.
//
//   web       navigator.vibrate of MEDIUM_PULSE_MILLISECONDS where the browser has it, once the
//             page has had a tap (before that browsers refuse it, so it is not asked);
//             nothing where it is missing
//   desktop   nothing (no vibration motor)
//   headless  the host records each pulse and logs "HeadlessHost: haptic pulse (medium impact)"
// Every platform counts the pulses asked for (PulseCount), so tests can see them.
#include <functional>

namespace Engine {

enum class HapticPulse { MediumImpact };

class Haptics {
 public:
  /// Length of a medium-impact pulse where the platform takes a duration (the web).
  static constexpr int MEDIUM_PULSE_MILLISECONDS = 20;

  /// One pulse of the medium-impact kind (see above).
  static void PulseMedium();
  /// Pulses asked for since the start or the last ResetPulseCount.
  static int PulseCount();
  static void ResetPulseCount();

  /// Replaces the platform's pulse (the headless host records and logs instead); an empty
  /// function restores the platform's own.
  using Player = std::function<void(HapticPulse pulse)>;
  static void SetPlayer(Player value);
};

}  // namespace Engine
