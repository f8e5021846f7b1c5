#pragma once
// A headless world with the game's assets and templates, for tests of generated levels. Its
// levels use a small stand-in person ("Tests/Person": a body box tagged "Person" with an Enemy
// and a head tagged "PersonHead"), so that what is tested is the course, not the enemy's model.
#include <memory>
#include <string>

#include "content/ContentTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Layers.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "game/data/GameParameter.h"
#include "game/enemies/Enemy.h"
#include "game/level/Level.h"
#include "game/level/LevelBundleLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Test {

class LevelFixture {
 public:
  static constexpr const char* PERSON = "Tests/Person";

  explicit LevelFixture(std::uint64_t seed = 1) : world(1.0 / 60.0, seed) {
    Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
    Game::Data::GameParameter::ResetInstance();
    Content::ContentTemplates::RegisterAll();
    Engine::Templates::Register(PERSON, [](Engine::GameObject& root) {
      root.SetTag("Person");
      root.SetLayer(Engine::Layers::NameToLayer("Person"));
      auto& body = root.AddComponent<Engine::BoxCollider>();
      body.SetCenter({0, 0.15f, 0});
      body.SetSize({0.1f, 0.3f, 0.1f});
      Engine::GameObject& head = root.world().CreateGameObject("Head", &root.transform());
      head.SetTag("PersonHead");
      head.SetLayer(Engine::Layers::NameToLayer("PlayerHead"));
      head.transform().SetLocalPosition({0, 0.33f, 0});
      auto& headCollider = head.AddComponent<Engine::SphereCollider>();
      headCollider.SetRadius(0.04f);
      auto& enemy = root.AddComponent<Game::Enemy>();
      enemy.headCollider = &headCollider;
      enemy.headPoint = &head.transform();
    });
  }
  ~LevelFixture() { Game::Data::GameParameter::ResetInstance(); }

  /// A level of the game's template with these values, generated from `seed`.
  Game::Level* Generate(const Game::LevelRandomParameter& parameter, int index, std::uint64_t seed) {
    Game::Level* level = Instantiate(parameter, index);
    Engine::Random::InitState(seed);
    level->GenerateLevel();
    return level;
  }
  /// The same without generating.
  Game::Level* Instantiate(const Game::LevelRandomParameter& parameter, int index) {
    Engine::GameObject& root = world->CreateGameObject("LevelRoot");
    Game::LevelBundle::Entry entry;
    entry.levelTemplate = Engine::TemplateRef("Levels/Level");
    entry.randomParameter = parameter;
    Game::Level* level = entry.Instantiate(&root.transform());
    level->personPrefab = Engine::TemplateRef(PERSON);
    level->SetIndex(index);
    return level;
  }
  /// Entry `index` of a bundle of the game.
  static Game::LevelRandomParameter BundleLevel(const std::string& bundle, int index) {
    return Game::LevelBundleLoader::Load(bundle)->LevelFor(index)->randomParameter;
  }

  TestWorld world;
  LogCapture log;
};

}  // namespace Test
