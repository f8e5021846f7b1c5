/*
 * Makes one mesh and one material at registration and shares them among all blocks built from the
 * template. Each block then gets the road tag, a renderer and a solid box.
 */
#include "content/templates/ElevationTemplate.h"

#include <memory>

#include "content/LevelLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"

namespace Content {

void ElevationTemplate::Register() {
  static const std::shared_ptr<Engine::Mesh> block =
      Engine::MeshBuilder().AddBox({0, 0.5f, 5}, {LevelLook::ROAD_WIDTH, 1, 10}).Build("Elevation");
  static const auto material = std::make_shared<Engine::Material>("Elevation", LevelLook::ROAD);
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetTag("Road");
    root.AddComponent<Engine::MeshRenderer>(block, material);
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    // Centre 0.5 with height 1 gives y 0 to 1, and centre 5 with length 10 gives z 0 to 10, the
    // same box as the mesh; change both together.
    collider.SetCenter({0, 0.5f, 5});
    collider.SetSize({LevelLook::ROAD_WIDTH, 1, 10});
  });
}

}  // namespace Content
