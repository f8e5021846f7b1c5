#include "content/GameScene.h"

#include <string>

#include "content/DevConsole.h"
#include "content/LevelLook.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/PlayerFollower.h"
#include "game/coins/LevelCoinManager.h"
#include "game/dev/EventLog.h"
#include "game/dev/EventLogRecorder.h"
#include "game/flow/CompositionRoot.h"
#include "game/flow/GameAnalytics.h"
#include "game/flow/GameManager.h"
#include "game/ui/InterimGameUI.h"
#include "game/ui/KillScoreController.h"

namespace Content {

namespace {
constexpr int UI_LAYER = 5;
const Engine::Color WHITE{1, 1, 1, 1};
const Engine::Color COIN{1.0f, 0.82f, 0.2f, 1};

// A text pinned to a corner or edge of the canvas by `anchor` (also its pivot).
Engine::Text& PinnedText(Engine::GameObject& canvas, const std::string& name, Engine::Vector2 anchor,
                         Engine::Vector2 offset, Engine::Vector2 size, float fontSize, const Engine::Color& color,
                         Engine::TextAnchor alignment) {
  Engine::GameObject& o = canvas.world().CreateGameObject(name, &canvas.transform());
  o.SetLayer(UI_LAYER);
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(offset);
  Engine::Text& text = UiParts::AddText(o, "", fontSize, color);
  text.SetAlignment(alignment);
  return text;
}
}  // namespace

Game::GameManager& GameScene::Build(Engine::World& world, const Settings& sceneSettings) {
  Engine::RenderSettings& settings = world.GetSystem<Engine::RenderSystem>().Settings();
  settings.ambientColor = LevelLook::AMBIENT;
  settings.fog = true;
  settings.fogColor = LevelLook::FOG;
  settings.fogStart = 80;
  settings.fogEnd = 320;

  Engine::GameObject& root = world.CreateInactiveGameObject("GameScene");
  Engine::Transform* top = &root.transform();

  Engine::GameObject& sun = world.CreateGameObject("Sun", top);
  sun.transform().SetEulerAngles({50, -35, 0});
  Engine::Light& light = sun.AddComponent<Engine::Light>();
  light.SetLightColor(Engine::Color(1.0f, 0.96f, 0.88f, 1));
  light.SetIntensity(0.8f);

  Engine::GameObject& dummy = world.CreateGameObject("DummyPlayer", top);
  dummy.transform().SetPosition({0, PLAYER_START_Y, 0});

  // The rig stands to the side of the course and a little above and behind the start, and
  // looks across it: the course runs to the right of the screen, the gun tumbles in view.
  Engine::GameObject& rig = world.CreateGameObject("CameraRig", top);
  rig.transform().SetPosition({32, PLAYER_START_Y + 12, 6});
  rig.transform().SetEulerAngles({14, -90, 0});
  Engine::GameObject& shake = world.CreateGameObject("Shake", &rig.transform());
  Engine::GameObject& zoom = world.CreateGameObject("Zoom", &shake.transform());
  Engine::GameObject& eye = world.CreateGameObject("Main Camera", &zoom.transform());
  eye.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
  Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
  camera.SetFieldOfView(60);
  camera.SetFarClipPlane(600);
  camera.SetClearFlags(Engine::CameraClearFlags::SkyGradient);
  camera.SetSkyTopColor(LevelLook::SKY_TOP);
  camera.SetSkyBottomColor(LevelLook::SKY_BOTTOM);
  auto& follower = rig.AddComponent<Game::PlayerFollower>();
  follower.dummyPlayer = &dummy.transform();
  follower.camera = &camera;
  follower.cameraRotationRoot = &shake.transform();
  follower.cameraPosRoot = &zoom.transform();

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
  for (int id = 0; id < Game::Data::GUN_TYPE_COUNT; ++id)
    manager.playerPrefabs[static_cast<size_t>(id)] =
        Engine::TemplateRef(PlayerTemplate::PathOf(static_cast<Game::Data::GunType>(id)));

  auto& analytics = world.CreateGameObject("GameAnalytics", top).AddComponent<Game::GameAnalytics>();

  Engine::GameObject& canvasObject = world.CreateGameObject("GameUI", top);
  canvasObject.SetLayer(UI_LAYER);
  canvasObject.AddComponent<Engine::Canvas>();
  auto& ui = canvasObject.AddComponent<Game::InterimGameUI>();
  ui.gameCamera = &camera;
  ui.levelCoinManager = &coins;
  ui.levelText = &PinnedText(canvasObject, "LevelText", {0.5f, 1}, {0, -70}, {700, 120}, 84, WHITE,
                             Engine::TextAnchor::MiddleCenter);
  ui.coinText =
      &PinnedText(canvasObject, "CoinText", {1, 1}, {-50, -70}, {400, 110}, 76, COIN, Engine::TextAnchor::MiddleRight);
  Engine::Text& caption = UiParts::AddText(UiParts::Element(canvasObject, "LevelCompleteText", {1000, 200}, {0, 300}),
                                           Game::InterimGameUI::LEVEL_COMPLETE_CAPTION, 110, COIN);
  caption.gameObject().SetActive(false);
  ui.levelCompleteText = &caption;
  Engine::GameObject& killRoot = UiParts::Fill(canvasObject, "KillScore");
  auto& kills = killRoot.AddComponent<Game::KillScoreController>();
  for (int i = 0; i < KILL_TEXT_COUNT; ++i) {
    Engine::GameObject& o = UiParts::Element(killRoot, "KillText" + std::to_string(i), {600, 110}, {0, 0});
    Engine::Text& text = UiParts::AddText(o, "", 72, WHITE);
    o.SetActive(false);
    kills.pool.items.push_back(&text);
  }
  ui.killScoreController = &kills;

  if (Game::EventLog::IsOpen()) {
    auto& recorder = world.CreateGameObject("EventLogRecorder", top).AddComponent<Game::EventLogRecorder>();
    recorder.gameManager = &manager;
    recorder.levelCoinManager = &coins;
  }

  auto& composition = world.CreateGameObject("CompositionRoot", top).AddComponent<Game::CompositionRoot>();
  composition.gameUI = &ui;
  composition.gameManager = &manager;
  composition.levelCoinManager = &coins;
  composition.gameAnalytics = &analytics;

#if !VELMORANT_RELEASE
  DevConsole::Build(root);  // the developer console, its frame rate and A/B test panel
#endif
  root.SetActive(true);
  return manager;
}

}  // namespace Content
