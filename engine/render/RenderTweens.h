#pragma once
// RenderTweens: colour and alpha tweens of the renderer's objects, on top of the tween core
// (Tweens::To / ToAlpha; eases, delays, loops and callbacks as for any tween).
//
// Renderer tweens change the renderer's own override of a colour property ("_Color" unless
// told), starting from the colour as drawn now (the override, else the material's), so the
// shared material stays untouched; they belong to the renderer (killed with it, found by
// Tweens::Kill(renderer)). Material tweens change the shared material itself and keep it
// alive while they run; they have no target (kill them through the returned Tween).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Renderer;
class SpriteRenderer;

class RenderTweens {
 public:
  static Tween ColorTo(Renderer& renderer, const Color& end, float duration,
                       const std::string& property = Material::COLOR);
  /// Only the alpha of the property; red, green and blue stay as they are.
  static Tween FadeTo(Renderer& renderer, float alpha, float duration, const std::string& property = Material::COLOR);

  static Tween ColorTo(const std::shared_ptr<Material>& material, const Color& end, float duration,
                       const std::string& property = Material::COLOR);
  static Tween FadeTo(const std::shared_ptr<Material>& material, float alpha, float duration,
                      const std::string& property = Material::COLOR);

  /// A sprite renderer's tint.
  static Tween TintTo(SpriteRenderer& sprite, const Color& end, float duration);
  static Tween TintFadeTo(SpriteRenderer& sprite, float alpha, float duration);
};

}  // namespace Engine
