/*
 * Keeps layers of cloud meshes in front of the view and slides them sideways to suggest depth and
 * wind. Awake creates the renderers and materials, then runs Rebuild, Recolor and Place once;
 * after that LateUpdate advances the clock and calls Place alone. Apply, SetTint and SetSky store
 * their values first and then refresh what depends on them. They may run before Awake, since
 * missing materials and renderers are skipped and Awake uses the stored values.
 */
#include "kit/clouds/CloudField.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "kit/clouds/CloudMesh.h"

namespace Tavrel::Clouds {

namespace {

// The settings that change the meshes (the others only recolour them).
bool SameShapes(const CloudSettings& a, const CloudSettings& b) {
  // A new setting that CloudMesh::Build reads must be compared here too, or Apply would keep the
  // old meshes.
  return a.count == b.count && a.sizeMin == b.sizeMin && a.sizeMax == b.sizeMax && a.heightMin == b.heightMin &&
         a.heightMax == b.heightMax && a.seed == b.seed;
}

}  // namespace

void CloudField::Awake() {
  for (int i = 0; i < LAYER_COUNT; ++i) {
    Engine::GameObject& layer = world().CreateGameObject("CloudLayer" + std::to_string(i), &transform());
    auto material = std::make_shared<Engine::Material>("Clouds", Engine::Colors::White);
    material->SetShading(Engine::ShadingMode::Unlit);
    material->SetReceivesFog(false);
    // Both copies of a layer share this material, so Recolor changes them together.
    materials[static_cast<size_t>(i)] = material;
    for (int copy = 0; copy < 2; ++copy) {
      Engine::GameObject& o = world().CreateGameObject(copy == 0 ? "A" : "B", &layer.transform());
      renderers[static_cast<size_t>(2 * i + copy)] = &o.AddComponent<Engine::MeshRenderer>(nullptr, material);
    }
  }
  Rebuild();
  Recolor();
  Place();
}

void CloudField::Apply(const CloudSettings& value) {
  // The comparison has to come before the assignment, while the old settings are still there.
  const bool rebuild = !SameShapes(settings, value);
  settings = value;
  if (rebuild) Rebuild();
  Recolor();
}

void CloudField::SetTint(const Engine::Color& value) {
  tint = value;
  Recolor();
}

void CloudField::SetSky(const Engine::Color& value) {
  sky = value;
  Recolor();
}

Engine::Color CloudField::LayerColor(int layer) const {
  // Must match the mix in Recolor, which splits the same sum into base colour and emission.
  const float opacity = Engine::Mathf::Clamp01(settings.opacity * LAYERS[static_cast<size_t>(layer)].fade);
  Engine::Color c = settings.color * tint * opacity + sky * (1 - opacity);
  c.a = 1;
  return c;
}

Engine::MeshRenderer* CloudField::LayerRenderer(int layer, int copy) const {
  return renderers[static_cast<size_t>(2 * layer + copy)].Get();
}

void CloudField::Rebuild() {
  for (int i = 0; i < LAYER_COUNT; ++i) {
    const Layer& layer = LAYERS[static_cast<size_t>(i)];
    const auto mesh = CloudMesh::Build(settings, {i, Width(i), layer.distance, layer.sizeScale});
    for (int copy = 0; copy < 2; ++copy)
      if (Engine::MeshRenderer* renderer = LayerRenderer(i, copy)) renderer->SetSharedMesh(mesh);
  }
}

void CloudField::Recolor() {
  for (int i = 0; i < LAYER_COUNT; ++i) {
    Engine::Material* material = materials[static_cast<size_t>(i)].get();
    if (!material) continue;
    // Unlit: colour x facet light + emission. The sky's share goes in as emission, unlit.
    const float opacity = Engine::Mathf::Clamp01(settings.opacity * LAYERS[static_cast<size_t>(i)].fade);
    // At opacity 1 the farthest layer, fade 0.7, gets 70% of the cloud colour here and 30% of the
    // sky as emission. Alpha is set back to 1 because the scaling reduced it as well.
    Engine::Color base = settings.color * tint * opacity;
    base.a = 1;
    Engine::Color behind = sky * (1 - opacity);
    behind.a = 1;
    material->SetBaseColor(base);
    material->SetEmission(behind);
  }
}

void CloudField::LateUpdate() {
  time += Engine::Time::DeltaTime();
  Place();
}

void CloudField::Place() {
  Engine::Vector3 eye{0, 0, 0}, forward{0, 0, 1};
  if (Engine::Transform* v = view.Get()) {
    eye = v->Position();
    forward = v->Forward();
  }
  forward.y = 0;
  // A view pointing straight up or down has almost no horizontal part, and normalizing that would
  // divide by about zero; +z stands in.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Engine::Vector3(0, 0, 1);
  const Engine::Vector3 right(forward.z, 0, -forward.x);
  if (!started) {
    started = true;
    // Taken on the first call only; later climbs and drops are measured from this height.
    startHeight = eye.y;
  }
  const Engine::Quaternion facing = Engine::LookRotation(forward);
  const float along = glm::dot(eye, right);
  for (int i = 0; i < LAYER_COUNT; ++i) {
    const Layer& layer = LAYERS[static_cast<size_t>(i)];
    const float width = Width(i);
    const double slid = static_cast<double>(settings.speed * layer.drift) * time + layer.parallax * along;
    // Wrapping by exactly one width is invisible because the second copy repeats the first. Layer
    // 0 is 408 wide, so a slide of 500 becomes 92 and the copies span -296 to 520 around the eye.
    scroll[static_cast<size_t>(i)] = Engine::Mathf::Repeat(static_cast<float>(slid), width);
    // The pattern covers [origin, origin + 2 width) along `right`, the view's middle inside.
    const float origin = -0.5f * width - scroll[static_cast<size_t>(i)];
    // The layer lags behind vertical motion: with a start height of 10 and the eye at 20, parallax
    // 0.3 puts it at 17.
    const float height = eye.y - layer.parallax * (eye.y - startHeight);
    Engine::Vector3 place = eye + forward * layer.distance + right * origin;
    place.y = height;
    for (int copy = 0; copy < 2; ++copy)
      if (Engine::MeshRenderer* renderer = LayerRenderer(i, copy))
        renderer->transform().SetPositionAndRotation(place + right * (width * static_cast<float>(copy)), facing);
  }
}

}  // namespace Tavrel::Clouds
