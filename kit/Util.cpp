/*
 * Small stateless helpers over engine objects. The alpha setters read the whole colour, change one
 * component and write it back; the tween helpers work on the caller's own reference, so a field is
 * never left pointing at a killed tween.
 */
#include "kit/Util.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace Tavrel::HyperCasual {

void Util::SetAlpha(Engine::Graphic& graphic, float a) {
  Engine::Color color = graphic.GetColor();
  color.a = a;
  graphic.SetColor(color);
}

void Util::SetAlpha(Engine::SpriteRenderer& spriteRenderer, float a) {
  Engine::Color color = spriteRenderer.Tint();
  color.a = a;
  spriteRenderer.SetTint(color);
}

void Util::ChangeLayerWithChildren(Engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  // Recurses once per level of the hierarchy; an object without children ends it.
  for (Engine::GameObject* child : object.Children()) ChangeLayerWithChildren(*child, layer);
}

void Util::Kill(Engine::Tween& tweener) {
  if (tweener.IsPlaying()) tweener.Kill(false);
  tweener = Engine::Tween();
}

void Util::Kill(Engine::Sequence& sequence) {
  if (sequence.IsPlaying()) sequence.Kill(false);
  sequence = Engine::Sequence();
}

// The old sequence is killed first, as its reference is overwritten next.
Engine::Sequence Util::KillAndNew(Engine::Sequence& sequence) {
  Kill(sequence);
  sequence = Engine::Tweens::NewSequence();
  return sequence;
}

Engine::Tween Util::DOEmmison(const std::shared_ptr<Engine::Material>& material, const Engine::Color& color,
                              float duration) {
  // Capturing the shared pointer would keep the material alive for as long as the tween. The
  // getter must still return something once the material is gone, hence black.
  std::weak_ptr<Engine::Material> weak = material;
  return Engine::Tweens::To(
      [weak]() -> Engine::Vector4 {
        const auto m = weak.lock();
        return m ? GetEmmisionColor(*m) : Engine::Colors::Black;
      },
      [weak](const Engine::Vector4& value) {
        if (const auto m = weak.lock()) SetEmmisionColor(*m, value);
      },
      Engine::Vector4(color), duration);
}

Engine::Color Util::GetEmmisionColor(const Engine::Material& material) { return material.Emission(); }

void Util::SetEmmisionColor(Engine::Material& material, const Engine::Color& color) { material.SetEmission(color); }

}  // namespace Tavrel::HyperCasual
