#pragma once
// The template "Prefabs/Enemy": a person standing on the road, facing +z of its own space (the
// level turns it towards the player). About one unit tall before the enemy's own scale (5 to 9
// in play). The root carries the Enemy and its EnemyView, the body box (tag "Person", layer
// "Person"), the animated model (PersonRig's bones with the clips of EnemyClips, both arms set
// up for the hands' goals), the head's trigger sphere (tag "PersonHead", layer "PlayerHead"),
// the head point, the two hand targets, the props (a gun and a sword in the right hand, the
// sword's blade trigger with tag "Attack" on layer "Attack", a shield in front of the chest),
// the ragdoll (inactive, a light grey body of its own colour), the hit effect and the shield's
// break effect.
namespace Content {

class EnemyTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/Enemy";
  static void Register();
};

}  // namespace Content
