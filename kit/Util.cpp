#include "kit/Util.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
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
  for (Engine::GameObject* child : object.Children()) ChangeLayerWithChildren(*child, layer);
}

Engine::Color Util::GetEmmisionColor(const Engine::Material& material) { return material.Emission(); }

void Util::SetEmmisionColor(Engine::Material& material, const Engine::Color& color) { material.SetEmission(color); }

}  // namespace Tavrel::HyperCasual
