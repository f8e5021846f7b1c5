/*
 * Resolves a renderer's material and overrides into the plain values of a DrawCall, and keeps the
 * renderer listed in the world's RenderSystem while it is enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

const std::shared_ptr<Material>& Renderer::SharedMaterial() const { return material ? material : Material::Default(); }

Color Renderer::ResolvedColor(const std::string& property) const {
  if (auto c = block.FindColor(property)) return *c;
  const Color fallback = property == Material::EMISSION_COLOR ? Colors::Black : Colors::White;
  return SharedMaterial()->GetColor(property, fallback);
}

// Cached by material address and colour version, so the property lookups are repeated only after a
// change. Changed overrides alter neither key, which is why SetPropertyBlock clears the address.
const Renderer::DrawnColors& Renderer::Drawn(const Material& m) const {
  if (drawn.material == &m && drawn.version == m.ColorsVersion()) return drawn;
  drawn.material = &m;
  drawn.version = m.ColorsVersion();
  drawn.color = ResolvedColor(Material::COLOR);
  drawn.emission = ResolvedColor(Material::EMISSION_COLOR);
  return drawn;
}

DrawCall Renderer::MakeDraw(const Mesh* mesh, const Matrix4& model, const Texture* texture) const {
  const Material& m = *SharedMaterial();
  const DrawnColors& colors = Drawn(m);
  DrawCall d;
  d.mesh = mesh;
  d.model = model;
  d.color = colors.color;
  d.emission = colors.emission;
  d.texture = texture ? texture : m.MainTexture().get();
  d.lit = m.Shading() == ShadingMode::Lit;
  // An opaque material faded to alpha 0.5 is blended too, yet still writes depth, since depthWrite
  // follows the mode alone.
  d.blended = m.Mode() == RenderMode::Transparent || d.color.a < 0.999f;
  d.depthWrite = m.Mode() == RenderMode::Opaque;
  d.cullBack = m.Cull() == CullMode::Back;
  d.fog = m.ReceivesFog();
  return d;
}

void Renderer::OnEnable() {
  world().GetSystem<RenderSystem>().Register(this);
  registered = true;
}

void Renderer::OnDisable() {
  if (!registered) return;
  registered = false;
  // FindSystem may return null, and unlike GetSystem it is not used to make the system just to
  // leave it.
  if (RenderSystem* system = world().FindSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace Engine
