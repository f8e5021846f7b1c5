#pragma once
// IOnHitStreamer: an object that reports the hits it takes (an enemy, the goal-box tower). The
// level merges the streams of its enemies and goal boxes into its own hit stream.
#include "engine/streams/Observable.h"
#include "game/bullets/ShotInfo.h"

namespace Game {

/// The class of the object that was hit.
enum class HitKind { Enemy, GoalBox };

/// One hit: what was hit and how.
struct HitReport {
  HitKind kind = HitKind::Enemy;
  ShotInfo shotInfo;
};

class IOnHitStreamer {
 public:
  virtual ~IOnHitStreamer() = default;
  /// One report per hit that counted (an enemy's death, a broken goal box).
  virtual Engine::Observable<HitReport> OnHitStream() const = 0;
};

}  // namespace Game
