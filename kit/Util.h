#pragma once
// One-line helpers of the kit: alpha of interface graphics and sprites, layers of a subtree,
// and the emission colour of materials. (The names GetEmmisionColor and SetEmmisionColor are
// spelled so throughout the kit.)
#include "engine/core/Math.h"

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
  /// The material's "_EmissionColor" (black when it has none).
  static Engine::Color GetEmmisionColor(const Engine::Material& material);
  static void SetEmmisionColor(Engine::Material& material, const Engine::Color& color);
};

}  // namespace Tavrel::HyperCasual
