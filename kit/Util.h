#pragma once
// One-line helpers of the kit: alpha of interface graphics and sprites, layers of a subtree,
// killing tweens held in fields, and the emission colour of materials. (The names GetEmmisionColor and SetEmmisionColor are
// spelled so throughout the kit.)
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
class Graphic;
class Material;
class SpriteRenderer;
}  // namespace Engine

namespace Tavrel::HyperCasual {

class Util {
 public:
  /// Sets the colour's alpha, keeping red, green and blue.
  static void SetAlpha(Engine::Graphic& graphic, float a);
  static void SetAlpha(Engine::SpriteRenderer& spriteRenderer, float a);
  /// Sets the layer of `object` and, depth first, of every descendant.
  static void ChangeLayerWithChildren(Engine::GameObject& object, int layer);
  /// Stops the tween without completing it when it exists and is playing; in every case the
  /// reference is cleared.
  static void Kill(Engine::Tween& tweener);
  static void Kill(Engine::Sequence& sequence);
  /// Kill(sequence), then a new empty sequence, stored in `sequence` and returned.
  static Engine::Sequence KillAndNew(Engine::Sequence& sequence);
  /// A tween of the material's emission colour from its current value to `color` over
  /// `duration` seconds, written to the material at every step. The tween holds the material
  /// weakly: once the material is gone it writes nothing.
  static Engine::Tween DOEmmison(const std::shared_ptr<Engine::Material>& material, const Engine::Color& color,
                                 float duration);
  /// The material's "_EmissionColor" (black when it has none).
  static Engine::Color GetEmmisionColor(const Engine::Material& material);
  static void SetEmmisionColor(Engine::Material& material, const Engine::Color& color);
};

}  // namespace Tavrel::HyperCasual
