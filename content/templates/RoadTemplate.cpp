/*
 * Registers the builder of a straight road piece. Meshes and materials are made once in Register
 * and shared by the pieces, while each run of the callback adds a renderer and a collider to the
 * root and a child that draws the edge strips.
 */
#include "content/templates/RoadTemplate.h"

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

using Engine::Vector3;

void RoadTemplate::Register() {
  static const std::shared_ptr<Engine::Mesh> slab =
      Engine::MeshBuilder()
          .AddBox({0, -LevelLook::ROAD_DEPTH / 2, 5}, {LevelLook::ROAD_WIDTH, LevelLook::ROAD_DEPTH, 10})
          .Build("Road");
  static const std::shared_ptr<Engine::Mesh> edges =
      Engine::MeshBuilder()
          .AddBox({-LevelLook::ROAD_WIDTH / 2 + 0.2f, 0.06f, 5}, {0.4f, 0.12f, 10}, LevelLook::ROAD_EDGE)
          .AddBox({LevelLook::ROAD_WIDTH / 2 - 0.2f, 0.06f, 5}, {0.4f, 0.12f, 10}, LevelLook::ROAD_EDGE)
          .Build("RoadEdges");
  static const auto material = std::make_shared<Engine::Material>("Road", LevelLook::ROAD);
  static const auto edgeMaterial = std::make_shared<Engine::Material>("RoadEdge", Engine::Colors::White);
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetTag("Road");
    root.AddComponent<Engine::MeshRenderer>(slab, material);
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    // Same box as the slab; the edge strips are drawn but have no collider.
    collider.SetCenter({0, -LevelLook::ROAD_DEPTH / 2, 5});
    collider.SetSize({LevelLook::ROAD_WIDTH, LevelLook::ROAD_DEPTH, 10});
    Engine::GameObject& edge = root.world().CreateGameObject("Edges", &root.transform());
    edge.AddComponent<Engine::MeshRenderer>(edges, edgeMaterial);
  });
}

}  // namespace Content
