/*
 * Registers a builder that assembles a small item from four coloured boxes, each a child object of
 * the root. All of it sits behind the build switch, so a caller needs the same switch around its
 * call to Register.
 */
#include "content/templates/OverlayRewardSampleItemTemplate.h"

#if !VELMORANT_RELEASE
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"

namespace Content {

void OverlayRewardSampleItemTemplate::Register() {
  struct Part {
    const char* name;
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Material> material;
  };
  static const auto orange = std::make_shared<Engine::Material>("SampleItemBody", Engine::Color(1, 0.55f, 0.15f, 1));
  static const auto dark = std::make_shared<Engine::Material>("SampleItemDark", Engine::Color(0.18f, 0.2f, 0.25f, 1));
  static const auto teal = std::make_shared<Engine::Material>("SampleItemSight", Engine::Color(0.2f, 0.85f, 0.8f, 1));
  // Meshes and materials are made once, on the first Register, and shared by each item built
  // later. Being static, the table outlives this call and the lambda can use it without a capture.
  // The sight's underside (0.38 - 0.07) meets the body's top (0.1 + 0.21) at 0.31.
  static const Part parts[] = {
      {"Body", Engine::MeshBuilder().AddBox({0, 0.1f, 0}, {1.1f, 0.42f, 0.34f}).Build("SampleItemBody"), orange},
      {"Barrel", Engine::MeshBuilder().AddBox({0.82f, 0.18f, 0}, {0.6f, 0.2f, 0.2f}).Build("SampleItemBarrel"), dark},
      {"Grip", Engine::MeshBuilder().AddBox({-0.3f, -0.3f, 0}, {0.26f, 0.6f, 0.28f}).Build("SampleItemGrip"), dark},
      {"Sight", Engine::MeshBuilder().AddBox({0.2f, 0.38f, 0}, {0.3f, 0.14f, 0.2f}).Build("SampleItemSight"), teal},
  };
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetName("SampleItem");
    for (const auto& part : parts) {
      auto& o = root.world().CreateGameObject(part.name, &root.transform());
      o.AddComponent<Engine::MeshRenderer>(part.mesh, part.material);
    }
  });
}

}  // namespace Content
#endif
