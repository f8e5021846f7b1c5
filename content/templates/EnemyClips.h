#pragma once
// EnemyClips: the enemy's animator controller, keyframed on the bones of PersonRig:
//   "Gunplay"        feet apart, knees soft, the body swaying behind a gun held in both hands
//                    (the hands themselves go where the aim puts them);
//   "Sword"          a swing: the sword raised over the right shoulder, a lunge and a strike
//                    down in front (6/17 to 25/34 of the cycle), back up again;
//   "Shield_Idle"    crouched behind the shield, the left arm up in front;
//   "Shield_Impact"  thrown back by a hit, then "Shield_Idle" again;
//   "Dance"          a disco step: one arm up, then the other, hips swaying on bent knees.
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Content {

class EnemyClips {
 public:
  /// Length of one swing of "Sword" (seconds).
  static constexpr float SWORD_SECONDS = 1.2f;
  /// One controller shared by every enemy.
  static std::shared_ptr<Engine::AnimatorController> Controller();
};

}  // namespace Content
