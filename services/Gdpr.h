#pragma once
// The consent state, kept in the stored preferences (integers; true is 1, an absent key reads
// as 0). Every setter flushes the preferences at once, so a value survives an immediate end of
// the application. Read by the start-up routine and the consent window, hence in this layer.
// Main thread.
#include <string>

namespace Game {

class Gdpr {
 public:
  static inline const std::string AcceptedKey = "Velmorant.Gdpr.Accepted";
  static inline const std::string CanSkipCheckKey = "Velmorant.Gdpr.CanSkipCheck";

  /// The player accepted the consent window.
  static bool Accepted();
  static void SetAccepted(bool value);
  /// The consent window need not be shown at start-up.
  static bool CanSkipCheck();
  static void SetCanSkipCheck(bool value);
};

}  // namespace Game
