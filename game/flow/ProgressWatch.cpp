/*
 * Measures idle time against the furthest position reached; a NaN start becomes 0, since no later
 * position could ever beat a NaN best.
 */
#include "game/flow/ProgressWatch.h"

#include <cmath>

namespace Game {

void ProgressWatch::Reset(float position) {
  best = std::isnan(position) ? 0.0f : position;
  idle = 0;
}

bool ProgressWatch::Advance(float position, float seconds) {
  if (idle >= LIMIT_SECONDS) return true;
  if (position >= best + MIN_STEP) {
    best = position;
    idle = 0;
  } else if (seconds > 0) {
    idle += seconds;
  }
  return idle >= LIMIT_SECONDS;
}

}  // namespace Game
