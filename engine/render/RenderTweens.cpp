/*
 * Builds each tween from a getter and a setter closure handed to the tween core. Renderer and
 * sprite closures hold a Ref and test it on every call, and their tweens are targeted at that
 * component; material closures hold a shared pointer and set no target. The property name is
 * captured by value, so the caller's string need not outlive the call.
 */
#include "engine/render/RenderTweens.h"

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

// Getter and setter of a renderer's override; a destroyed renderer reads black and is left
// alone (the tween dies with it at the end of the frame anyway).
std::function<Color()> RendererGetter(Renderer& r, const std::string& property) {
  Ref<Renderer> ref(&r);
  // Resolves the colour at each call: the material's colour until an override exists, and the
  // override once the setter has written one.
  return [ref, property] { return ref ? ref->ResolvedColor(property) : Colors::Black; };
}

std::function<void(const Color&)> RendererSetter(Renderer& r, const std::string& property) {
  Ref<Renderer> ref(&r);
  return [ref, property](const Color& c) {
    if (!ref) return;
    // SetPropertyBlock replaces the whole block, so the current one is fetched first and only this
    // property changed. Starting from an empty block would drop the renderer's other overrides on
    // every step.
    MaterialPropertyBlock block;
    ref->GetPropertyBlock(block);
    block.SetColor(property, c);
    ref->SetPropertyBlock(block);
  };
}

}  // namespace

Tween RenderTweens::ColorTo(Renderer& renderer, const Color& end, float duration, const std::string& property) {
  return Tweens::To(RendererGetter(renderer, property), RendererSetter(renderer, property), Vector4(end), duration)
      .SetTarget(renderer);
}

Tween RenderTweens::FadeTo(Renderer& renderer, float alpha, float duration, const std::string& property) {
  return Tweens::ToAlpha(RendererGetter(renderer, property), RendererSetter(renderer, property), alpha, duration)
      .SetTarget(renderer);
}

Tween RenderTweens::ColorTo(const std::shared_ptr<Material>& material, const Color& end, float duration,
                            const std::string& property) {
  // Each closure owns a reference to the material, so it cannot be freed while the tween holds
  // them. Every renderer sharing the material shows the change.
  return Tweens::To([material, property] { return material->GetColor(property); },
                    [material, property](const Color& c) { material->SetColor(property, c); }, Vector4(end), duration);
}

Tween RenderTweens::FadeTo(const std::shared_ptr<Material>& material, float alpha, float duration,
                           const std::string& property) {
  return Tweens::ToAlpha([material, property] { return material->GetColor(property); },
                         [material, property](const Color& c) { material->SetColor(property, c); }, alpha, duration);
}

Tween RenderTweens::TintTo(SpriteRenderer& sprite, const Color& end, float duration) {
  // The tint is read and written directly on the sprite, without going through the property block.
  Ref<SpriteRenderer> ref(&sprite);
  return Tweens::To([ref] { return ref ? ref->Tint() : Colors::Black; },
                    [ref](const Color& c) {
                      if (ref) ref->SetTint(c);
                    },
                    Vector4(end), duration)
      .SetTarget(sprite);
}

Tween RenderTweens::TintFadeTo(SpriteRenderer& sprite, float alpha, float duration) {
  Ref<SpriteRenderer> ref(&sprite);
  return Tweens::ToAlpha([ref] { return ref ? ref->Tint() : Colors::Black; },
                         [ref](const Color& c) {
                           if (ref) ref->SetTint(c);
                         },
                         alpha, duration)
      .SetTarget(sprite);
}

}  // namespace Engine
