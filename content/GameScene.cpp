/*
 * Assembles the object tree of the game and joins its parts with plain pointers. The order follows
 * the dependencies: the camera rig comes first, then the palette, the level root and the coin
 * manager, then the game manager that points to most of them, then the interface, and finally the
 * composition root that receives the main parts. If the interface template fails, the rest is
 * still built and the composition root gets a null gameUI.
 */
#include "content/GameScene.h"

#include "content/DevConsole.h"
#include "content/LevelScene.h"
#include "content/MuteButton.h"
#include "content/SaveNoticeBanner.h"
#include "content/Sky.h"
#include "content/templates/GameUITemplate.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "game/camera/PlayerFollower.h"
#include "game/coins/LevelCoinManager.h"
#include "game/dev/EventLog.h"
#include "game/dev/EventLogRecorder.h"
#include "game/flow/CompositionRoot.h"
#include "game/flow/GameAnalytics.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelPalette.h"
#include "game/ui/GameUI.h"
#include "game/ui/WinCoinOverlay.h"

namespace Content {

Game::GameManager& GameScene::Build(Engine::World& world, const Settings& sceneSettings) {
  // New objects must be parented below this root through `top`; one made outside it would come
  // alive before its pointers are set.
  Engine::GameObject& root = world.CreateInactiveGameObject("GameScene");
  Engine::Transform* top = &root.transform();

  LevelScene::BuildAtmosphere(world, top);

  Engine::GameObject& dummy = world.CreateGameObject("DummyPlayer", top);
  dummy.transform().SetPosition({0, PLAYER_START_Y, 0});

  // The rig stands to the side of the course and a little above and behind the start, and
  // looks across it: the course runs to the right of the screen, the gun tumbles in view.
  Engine::GameObject& rig = world.CreateGameObject("CameraRig", top);
  // The dummy and the rig both count from PLAYER_START_Y, so a new start height keeps the offset
  // of (32, 12, 6) between them.
  rig.transform().SetPosition({32, PLAYER_START_Y + 12, 6});
  // Yaw -90 turns the view from +z to -x, towards the course at x = 0. Over those 32 units a pitch
  // of 14 degrees drops about 8, so the centre of the picture meets the course near y = 4.
  rig.transform().SetEulerAngles({14, -90, 0});
  // Nested nodes keep the follower's rotation root and position root apart from the rig itself, so
  // a change to one does not overwrite another.
  Engine::GameObject& shake = world.CreateGameObject("Shake", &rig.transform());
  Engine::GameObject& zoom = world.CreateGameObject("Zoom", &shake.transform());
  Engine::GameObject& eye = world.CreateGameObject("Main Camera", &zoom.transform());
  eye.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
  Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
  LevelScene::StyleCamera(camera);
  auto& follower = rig.AddComponent<Game::PlayerFollower>();
  follower.dummyPlayer = &dummy.transform();
  follower.camera = &camera;
  follower.cameraRotationRoot = &shake.transform();
  follower.cameraPosRoot = &zoom.transform();
  Game::LevelPalette& palette = Sky::Build(world, top, camera);  // the clouds and the colours

  Engine::GameObject& levelRoot = world.CreateGameObject("LevelRoot", top);

  auto& coins = world.CreateGameObject("LevelCoinManager", top).AddComponent<Game::LevelCoinManager>();
  coins.levelRoot = &levelRoot.transform();
  coins.getCoinEffectPrefab = Engine::TemplateRef("Prefabs/CoinGetEffect");

  auto& manager = world.CreateGameObject("GameManager", top).AddComponent<Game::GameManager>();
  manager.currentLevelNumber = sceneSettings.levelNumber;
  manager.currentLevelBundle = sceneSettings.levelBundle;
  manager.gameCamera = &camera;
  manager.levelRoot = &levelRoot.transform();
  manager.follower = &follower;
  manager.levelCoinManager = &coins;
  // The slot is the enum value and not the loop position, so reordering GUN_TYPES cannot mix up
  // the templates.
  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES)
    manager.playerPrefabs[static_cast<size_t>(gun)] = Engine::TemplateRef(PlayerTemplate::PathOf(gun));

  auto& analytics = world.CreateGameObject("GameAnalytics", top).AddComponent<Game::GameAnalytics>();

  Engine::GameObject* uiObject = Engine::Templates::Instantiate(GameUITemplate::PATH, top);
  Game::GameUI* ui = uiObject ? uiObject->GetComponent<Game::GameUI>() : nullptr;
  if (ui) {
    ui->gameCamera = &camera;
    if (auto* overlay = ui->winCoinOverlay.Get()) overlay->levelCoinManager = &coins;
  }

  // Tested once, here: the log must be open before Build for the recorder to exist.
  if (Game::EventLog::IsOpen()) {
    auto& recorder = world.CreateGameObject("EventLogRecorder", top).AddComponent<Game::EventLogRecorder>();
    recorder.gameManager = &manager;
    recorder.levelCoinManager = &coins;
  }

  auto& composition = world.CreateGameObject("CompositionRoot", top).AddComponent<Game::CompositionRoot>();
  composition.gameUI = ui;
  composition.gameManager = &manager;
  composition.levelCoinManager = &coins;
  composition.gameAnalytics = &analytics;
  composition.levelPalette = &palette;

  MuteButton::Build(root);        // the sound switch in the top left corner
  SaveNoticeBanner::Build(root);  // tells the player once when progress cannot be saved
#if !VELMORANT_RELEASE
  DevConsole::Build(root);  // the developer console, its frame rate and A/B test panel
#endif
  // Has to stay after the last assignment. MuteButton has already activated its own canvas, but
  // that stays dormant until its ancestor here is active.
  root.SetActive(true);
  return manager;
}

}  // namespace Content
