#pragma once
// KillScoreController: short floating texts where something was hit, each with its announcer
// line. One bullet that killed several enemies shows a multi-kill ("DOUBLE KILL" ... "ULTRA
// KILL"); consecutive shots that each killed show a combo ("DOUBLE COMBO" ... "LEGENDARY"); the
// first kill of a new run shows "HEADSHOT" when it was one; a broken goal box shows its
// multiplier ("X5"). The texts come from a ring of pre-made texts (the oldest is taken over).
//
// Counters: `killCount` (length of the current run of kills) and `lastBulletIndex` (Index of the
// bullet of the last kill), both 0 after Reset (the in-game interface resets at each level).
// A shown text: opaque white, placed at the hit's screen position kept inside the screen by its
// own size, scaled in from 0 over 0.25 s, moved up 200 pixels over 1 s (out-cubic), faded out
// after 0.5 s over 0.5 s (out-cubic) and then hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/bullets/IOnHitStreamer.h"
#include "game/bullets/ShotInfo.h"
#include "game/ui/PostGameObjectPool.h"

namespace Engine {
class Text;
}

namespace Game {

class KillScoreController final : public Engine::Component {
 public:
  /// The ring of texts (scene data).
  PostGameObjectPool<Engine::Text> pool;

  void Reset();
  /// `screenPos`: pixels from the bottom left, depth in z.
  void ShowHitInfo(Engine::Vector3 screenPos, HitKind kind, const ShotInfo& info);

  int KillCount() const { return killCount; }
  int LastBulletIndex() const { return lastBulletIndex; }

 private:
  void Show(const std::string& value, Engine::Vector3 screenPos);

  int killCount = 0;
  int lastBulletIndex = 0;
};

}  // namespace Game
