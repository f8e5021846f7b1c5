#pragma once
// What a new player has shown to understand, kept in the stored preferences (integers; true is
// 1, an absent key reads as 0), so that the in-game hints never come back once understood.
// Every setter flushes the preferences at once. Main thread.
#include <string>

namespace Game::Data {

class PlayHints {
 public:
  static inline const std::string TapUnderstoodKey = "Velmorant.Hint.TapUnderstood";
  static inline const std::string RhythmUnderstoodKey = "Velmorant.Hint.RhythmUnderstood";

  /// The player has fired the gun once: the tap hint is not needed any more.
  static bool TapUnderstood();
  static void SetTapUnderstood(bool value);
  /// The player has flown the gun forwards several taps in a row: the rhythm hint is not
  /// needed any more.
  static bool RhythmUnderstood();
  static void SetRhythmUnderstood(bool value);
};

}  // namespace Game::Data
