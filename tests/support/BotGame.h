#pragma once
// The whole game played by the bot in this process, as `velmorant --headless --bot` plays it:
// the game's services over a data folder (the local analytics platform) (a development build's simulated ad service, so the
// consent window shows on a first start), the loading screen, the game scene and the bot's
// finger (Game::AutoPlayer), on a simulated clock of 60 frames a second. Used by the bot's game
// test and by the soak program.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/ContentTemplates.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/GameParameter.h"
#include "game/data/GunType.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserDataExtensions.h"
#include "game/flow/GameManager.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/ServiceLocator.h"
#include "services/bootstrap/CoreServices.h"
#include "tests/support/TestWorld.h"

namespace Test {

class BotGame {
 public:
  /// A start of the game over `dataFolder` (made by the caller), with Engine::Random seeded;
  /// `remoteConfig`, when given, is the remote configuration's text (as --remote-config reads);
  /// with `gun`, that gun is bought and selected in the player's record before the game scene
  /// loads its first level.
  BotGame(const std::string& dataFolder, std::uint64_t seed, std::optional<std::string> remoteConfig = {},
          std::optional<Game::Data::GunType> gun = std::nullopt)
      : world(1.0 / 60.0, seed) {
    Engine::Application::ClearQuitRequest();
    Engine::Application::SetPersistentDataPath(dataFolder);
    Engine::Prefs::SetFilePath(dataFolder + "/prefs.json");
    Engine::Screen::SetSize(540, 960);
    Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
    Engine::Templates::Clear();
    Game::Data::GameParameter::ResetInstance();
    Content::ContentTemplates::RegisterAll();
    Game::ServiceLocator::Reset();
    Game::CoreServices::Settings settings;
    Sdk::LocalAnalyticsPlatform::Settings analytics;
    analytics.remoteConfigText = std::move(remoteConfig);
    settings.analyticsPlatform = std::make_shared<Sdk::LocalAnalyticsPlatform>(std::move(analytics));
    services = Game::CoreServices::Initialize(*world, std::move(settings));
    if (gun) SelectGun(static_cast<int>(*gun));
    manager = &Content::GameScene::Build(*world);
    player = &world->CreateGameObject("AutoPlayer").AddComponent<Game::AutoPlayer>();
    player->gameManager = manager;
  }
  ~BotGame() {
    Game::ServiceLocator::Reset();
    services.reset();
    Engine::Application::ClearQuitRequest();
    Game::Data::GameParameter::ResetInstance();
  }
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  /// Frames until `levels` levels were played and the next one has loaded (the bot asks the run
  /// to end then), at most `maxFrames`; false when the frames ran out first.
  /// The gun the record has selected.
  Game::Data::GunType Gun() const {
    const auto provider = Game::ServiceLocator::Resolve<Game::Data::IUserDataProvider>();
    return static_cast<Game::Data::GunType>(provider ? provider->UserData().currentGunId : 0);
  }

  bool PlayLevels(int levels, std::int64_t maxFrames) {
    player->levelLimit = levels;
    for (std::int64_t i = 0; i < maxFrames; ++i) {
      world.Step();
      if (Engine::Application::QuitRequested()) {
        Engine::Application::ClearQuitRequest();
        return true;
      }
    }
    return false;
  }

  TestWorld world;
  std::shared_ptr<Game::CoreServices> services;
  Game::GameManager* manager = nullptr;
  Game::AutoPlayer* player = nullptr;

 private:
  static void SelectGun(int gunId) {
    const auto provider = Game::ServiceLocator::Resolve<Game::Data::IUserDataProvider>();
    if (!provider) return;
    Game::Data::UserData& record = provider->UserData();
    if (!Game::Data::UserDataExtensions::HasGun(record, gunId)) record.purchasedGuns.push_back(gunId);
    record.currentGunId = gunId;
    provider->Save();
  }
};

}  // namespace Test
