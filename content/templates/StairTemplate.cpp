/*
 * Registers the builder of a staircase piece. Blocks() works out one list of boxes, and both the
 * shared mesh and the colliders of each instance are made from it, so what is drawn and what is
 * hit stay in step. In Register the list has to be initialised before the mesh, which is built by
 * walking through it.
 */
#include "content/templates/StairTemplate.h"

#include <memory>
#include <string>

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

namespace {

struct Block {
  Vector3 center;
  Vector3 size;
};

// Steps and landing, each standing on the stair's base.
std::vector<Block> Blocks() {
  // Each step is 6 / 5 = 1.2 deep and 10 / 5 = 2 higher than the one before. For k = 2 the top is
  // 6, so the box is centred at y 3 and z 1.2 * 2.5 = 3.
  std::vector<Block> blocks;
  const float depth = StairTemplate::FLIGHT_LENGTH / StairTemplate::STEPS;
  const float rise = StairTemplate::RISE / StairTemplate::STEPS;
  for (int k = 0; k < StairTemplate::STEPS; ++k) {
    const float top = rise * static_cast<float>(k + 1);
    blocks.push_back({{0, top / 2, depth * (static_cast<float>(k) + 0.5f)}, {LevelLook::ROAD_WIDTH, top, depth}});
  }
  // The landing is 4 long, centred at z 8, and as high as the last step, so the two surfaces join
  // level.
  const float landing = 10 - StairTemplate::FLIGHT_LENGTH;
  blocks.push_back({{0, StairTemplate::RISE / 2, StairTemplate::FLIGHT_LENGTH + landing / 2},
                    {LevelLook::ROAD_WIDTH, StairTemplate::RISE, landing}});
  return blocks;
}

}  // namespace

void StairTemplate::Register() {
  static const std::vector<Block> blocks = Blocks();
  static const std::shared_ptr<Engine::Mesh> mesh = [] {
    Engine::MeshBuilder builder;
    const Engine::Color light(1, 1, 1, 1), tread(0.88f, 0.86f, 0.82f, 1);
    for (size_t i = 0; i < blocks.size(); ++i) {
      builder.AddBox(blocks[i].center, blocks[i].size, i % 2 ? light : tread);
      // A dark nosing on each tread so that the steps read at a glance.
      const Vector3 top = blocks[i].center + Vector3(0, blocks[i].size.y / 2, -blocks[i].size.z / 2);
      builder.AddBox(top + Vector3(0, 0.05f, 0.12f), {LevelLook::ROAD_WIDTH, 0.1f, 0.24f}, {0.45f, 0.42f, 0.40f, 1});
    }
    return builder.Build("Stair");
  }();
  static const auto material = std::make_shared<Engine::Material>("Stair", LevelLook::ROAD);
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.AddComponent<Engine::MeshRenderer>(mesh, material);
    for (size_t i = 0; i < blocks.size(); ++i) {
      // Step0 to Step4 are the steps and Step5 is the landing. The tag goes on these children
      // because they carry the colliders; the root has none.
      Engine::GameObject& step = root.world().CreateGameObject("Step" + std::to_string(i), &root.transform());
      step.SetTag("Road");
      auto& collider = step.AddComponent<Engine::BoxCollider>();
      collider.SetCenter(blocks[i].center);
      collider.SetSize(blocks[i].size);
    }
  });
}

}  // namespace Content
