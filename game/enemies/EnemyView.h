#pragma once
// EnemyView: what an enemy shows. The kind's props (gun, sword, shield), the shield break (the
// first one only: its sound, the shield hidden, the break effect where the shield was), and the
// fade of the ragdoll at the end of a death: the alpha of the ragdoll's own material colour
// (not the living model's random tint) goes to 0 over 1.5 s through the ragdoll renderers'
// overrides of "_Color".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/data/PersonType.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Game {

class Enemy;

class EnemyView final : public Engine::Component {
 public:
  /// The material colour property the fade writes.
  static constexpr const char* COLOR_PROP = "_Color";
  static constexpr float FADE_DURATION = 1.5f;

  // Template data.
  Engine::Ref<Enemy> enemy;
  /// The ragdoll's mesh parts (the first one's material gives the ragdoll colour).
  std::vector<Engine::Ref<Engine::Renderer>> ragdollRenderers;
  /// Shield-break effect.
  Engine::Ref<Engine::ParticleSystem> breakFx;
  Engine::Ref<Engine::GameObject> gun;
  Engine::Ref<Engine::GameObject> sword;
  Engine::Ref<Engine::GameObject> shield;

  /// Shows exactly the props of `personType`.
  void SetType(Data::PersonType personType);
  /// Fades the ragdoll out; the routine ends when the fade is done.
  Engine::Routine FadeOut();
  /// The ragdoll colour as it is now (its alpha falls during the fade).
  Engine::Color RagdollColor() const { return ragdollColor; }

  void Awake() override;

 private:
  void OnShieldBreak();
  void ApplyRagdollColor();

  Engine::Color ragdollColor{1, 1, 1, 1};
  Engine::MaterialPropertyBlock materialPropertyBlock;
};

}  // namespace Game
