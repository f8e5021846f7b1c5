#pragma once
// ProgressWatch: the last resort against a level attempt that never ends. It is told, every
// frame, how far along the course the gun is and how much game time passed, and says when the
// gun has not gone further than its best by at least MIN_STEP for LIMIT_SECONDS. Whatever the
// tuning, a gun pinned somewhere, one thrown off the course and floating, or one that never came
// on screen, then ends its attempt as a failure instead of holding the game for ever.
namespace Game {

class ProgressWatch {
 public:
  /// Game seconds without progress after which an attempt is over.
  static constexpr float LIMIT_SECONDS = 60.0f;
  /// Units along the course past the best so far that count as progress (a gun shaking in
  /// place does not reset the watch).
  static constexpr float MIN_STEP = 1.0f;

  /// A new attempt, the gun at `position` along the course.
  void Reset(float position);
  /// `seconds` of game time passed with the gun at `position`; true once the limit is reached
  /// (and at every later call until Reset). A position that is not a number is no progress.
  bool Advance(float position, float seconds);
  float SecondsWithoutProgress() const { return idle; }

 private:
  float best = 0;
  float idle = 0;
};

}  // namespace Game
