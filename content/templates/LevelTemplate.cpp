/*
 * Registers the function that builds a level's object tree and wires it to the components that run
 * it. Meshes and materials are made once at registration and shared by the levels built later,
 * while objects and colliders are made anew for each root. The Level component receives the roots,
 * the fixed pieces and the paths of the templates it generates from. The goal tower is built
 * before the borders because the border handler, like the level, keeps a pointer to it.
 */
#include "content/templates/LevelTemplate.h"

#include <memory>

#include "content/LevelLook.h"
#include "content/templates/ElevationTemplate.h"
#include "content/templates/FallColliderTemplate.h"
#include "content/templates/GoalBoxTemplate.h"
#include "content/templates/RoadTemplate.h"
#include "content/templates/StairTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "game/level/GoalBoxesController.h"
#include "game/level/Level.h"
#include "game/level/LevelBorderHandler.h"

namespace Content {

using Engine::Vector3;

namespace {

// The sea: a wide plane of water with rows of lighter swell, far below the road.
std::shared_ptr<Engine::Mesh> SeaMesh() {
  Engine::MeshBuilder builder;
  builder.AddQuad({-400, 0, -200}, {-400, 0, 2000}, {400, 0, 2000}, {400, 0, -200}, LevelLook::SEA);
  // Rows lie 20 apart from z -190 to 1990 and, with the shift of 30 on odd rows, the swells reach
  // from x -330 to 382, so all stay on the plane (x -400 to 400, z -200 to 2000).
  for (int row = 0; row < 110; ++row) {
    const float z = -190.0f + static_cast<float>(row) * 20.0f;
    for (int col = 0; col < 12; ++col) {
      const float x = -330.0f + static_cast<float>(col) * 60.0f + static_cast<float>(row % 2) * 30.0f;
      // Each swell is a slanted strip 18 wide. It floats 0.05 above the water, since two faces at
      // the same height would flicker against each other.
      builder.AddQuad({x, 0.05f, z}, {x + 4, 0.05f, z + 1.2f}, {x + 22, 0.05f, z + 1.2f}, {x + 18, 0.05f, z},
                      LevelLook::SEA_WAVE);
    }
  }
  return builder.Build("Sea");
}

Engine::GameObject& Wall(Engine::GameObject& parent, const char* name, const Vector3& center, const Vector3& size) {
  Engine::GameObject& wall = parent.world().CreateGameObject(name, &parent.transform());
  auto& collider = wall.AddComponent<Engine::BoxCollider>();
  collider.SetCenter(center);
  collider.SetSize(size);
  return wall;
}

}  // namespace

void LevelTemplate::Register() {
  // These are statics, so the builder below can use them without capturing them, long after
  // Register has returned.
  static const std::shared_ptr<Engine::Mesh> sea = SeaMesh();
  static const auto seaMaterial = [] {
    auto m = std::make_shared<Engine::Material>("Sea", Engine::Colors::White);
    m->SetEmission(Engine::Color(0.04f, 0.10f, 0.16f, 1));
    return m;
  }();
  // Centred half its depth below zero, the box has its top face at y 0, the running surface. Along
  // z it goes from 0 to 1, so a z scale stretches it forwards from its origin.
  static const std::shared_ptr<Engine::Mesh> front =
      Engine::MeshBuilder()
          .AddBox({0, -LevelLook::ROAD_DEPTH / 2, 0.5f}, {LevelLook::ROAD_WIDTH, LevelLook::ROAD_DEPTH, 1})
          .Build("FrontSegment");
  static const auto roadMaterial = std::make_shared<Engine::Material>("Road", LevelLook::ROAD);

  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    Engine::World& world = root.world();
    auto child = [&](const char* name) -> Engine::GameObject& {
      return world.CreateGameObject(name, &root.transform());
    };
    auto& level = root.AddComponent<Game::Level>();
    level.roadPrefab = Engine::TemplateRef(RoadTemplate::PATH);
    level.elevationPrefab = Engine::TemplateRef(ElevationTemplate::PATH);
    level.stairPrefab = Engine::TemplateRef(StairTemplate::PATH);
    level.fallColliderPrefab = Engine::TemplateRef(FallColliderTemplate::PATH);
    level.personPrefab = Engine::TemplateRef(ENEMY_PATH);
    level.roadRoot = &child("RoadRoot").transform();
    level.objectRoot = &child("ObjectRoot").transform();

    Engine::GameObject& frontSegment = child("FrontSegment");
    frontSegment.SetTag("Road");
    frontSegment.AddComponent<Engine::MeshRenderer>(front, roadMaterial);
    auto& frontCollider = frontSegment.AddComponent<Engine::BoxCollider>();
    // The same box as the mesh above; change the two together, or characters will stand off the
    // visible road.
    frontCollider.SetCenter({0, -LevelLook::ROAD_DEPTH / 2, 0.5f});
    frontCollider.SetSize({LevelLook::ROAD_WIDTH, LevelLook::ROAD_DEPTH, 1});
    level.frontSegment = &frontSegment.transform();

    Engine::GameObject& seaObject = child("Sea");
    seaObject.transform().SetLocalPosition({0, LevelLook::SEA_LEVEL, 0});
    level.sea = &seaObject.AddComponent<Engine::MeshRenderer>(sea, seaMaterial);
    // A character that leaves the course anywhere (off a side, past the tower) falls into the
    // sea a little below its surface, as it would into a hole.
    Engine::GameObject& water = world.CreateGameObject("Water", &seaObject.transform());
    water.SetTag("Sea");
    // Raycasts that leave out this layer pass through the trigger instead of ending on it.
    water.SetLayer(Engine::Layers::IGNORE_RAYCAST_LAYER);
    auto& waterTrigger = water.AddComponent<Engine::BoxCollider>();
    waterTrigger.SetIsTrigger(true);
    // Relative to the sea's surface the trigger spans y -17 to -7, and its x and z ranges are
    // those of the water plane: -400 to 400 and -200 to 2000.
    waterTrigger.SetCenter({0, -12, 900});
    waterTrigger.SetSize({800, 10, 2200});

    // The goal tower; generation moves it to the end of the course.
    Engine::GameObject& towerObject = child("GoalBoxes");
    Engine::GameObject& boxes = world.CreateGameObject("Boxes", &towerObject.transform());
    // Moved on by half a box, 3 units, so that a box centred on its origin covers z 0 to 6 of the
    // tower and its near face lies at the tower's own position.
    boxes.transform().SetLocalPosition({0, 0, GoalBoxTemplate::DEPTH / 2});
    auto& tower = towerObject.AddComponent<Game::GoalBoxesController>();
    tower.goalBoxPrefab = Engine::TemplateRef(GoalBoxTemplate::PATH);
    tower.breakFxPrefab = Engine::TemplateRef(GoalBoxTemplate::BREAK_FX_PATH);
    tower.root = &boxes.transform();
    level.goalBoxesController = &tower;

    // Borders: colliders only (nothing drawn), made 1 unit tall and scaled by the handler.
    Engine::GameObject& borders = child("Borders");
    auto& handler = borders.AddComponent<Game::LevelBorderHandler>();
    Engine::GameObject& walls = world.CreateInactiveGameObject("Walls", &borders.transform());
    handler.wallsRoot = &walls;
    // The back wall spans z -2 to 0, so its inner face is at its origin. The finish wall is
    // centred on its origin (z -1 to 1), and the ceiling reaches 200 units either way.
    handler.backWall = &Wall(walls, "BackWall", {0, 0.5f, -1}, {60, 1, 2}).transform();
    handler.finishWall = &Wall(walls, "FinishWall", {0, 0.5f, 0}, {60, 1, 2}).transform();
    Engine::GameObject& top = Wall(walls, "TopWall", {0, 0.5f, 0}, {60, 1, 400});
    handler.topWall = &top.transform();
    Engine::GameObject& checker = world.CreateInactiveGameObject("Checker", &borders.transform());
    handler.checker = &checker;
    handler.goalBoxesController = &tower;
    level.levelBorderHandler = &handler;
  });
}

}  // namespace Content
