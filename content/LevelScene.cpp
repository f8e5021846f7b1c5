/*
 * Supplies the light, fog and lens of a course, and builds a viewable course with them. Build
 * calls BuildLook for the atmosphere, camera and sky, then loads the fallback bundle and
 * instantiates, numbers and generates its level. The game scene reuses BuildAtmosphere and
 * StyleCamera, so a change to either shows in both scenes.
 */
#include "content/LevelScene.h"

#include <optional>

#include "content/LevelLook.h"
#include "content/Sky.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/dev/EventLog.h"
#include "game/level/CourseDump.h"
#include "game/level/Level.h"
#include "game/level/LevelBundleLoader.h"

namespace Content {

void LevelScene::BuildAtmosphere(Engine::World& world, Engine::Transform* parent) {
  Engine::RenderSettings& settings = world.GetSystem<Engine::RenderSystem>().Settings();
  settings.ambientColor = LevelLook::AMBIENT;
  settings.fog = true;
  // The fog has the same colour as the bottom of the sky gradient, so distant pieces fade into the
  // horizon.
  settings.fogColor = LevelLook::FOG;
  settings.fogStart = 80;
  settings.fogEnd = 320;

  Engine::GameObject& sun = world.CreateGameObject("Sun", parent);
  sun.transform().SetEulerAngles({50, -35, 0});
  Engine::Light& light = sun.AddComponent<Engine::Light>();
  light.SetLightColor(Engine::Color(1.0f, 0.96f, 0.88f, 1));
  light.SetIntensity(0.8f);
}

void LevelScene::StyleCamera(Engine::Camera& camera) {
  camera.SetFieldOfView(60);
  // Well past the fog's end at 320, so that objects are lost in the fog before the far plane cuts
  // them.
  camera.SetFarClipPlane(600);
  camera.SetClearFlags(Engine::CameraClearFlags::SkyGradient);
  camera.SetSkyTopColor(LevelLook::SKY_TOP);
  camera.SetSkyBottomColor(LevelLook::SKY_BOTTOM);
}

Engine::Camera& LevelScene::BuildLook(Engine::World& world) {
  BuildAtmosphere(world);
  Engine::GameObject& cam = world.CreateGameObject("Main Camera");
  cam.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
  cam.transform().SetPosition({14, 30, -20});
  cam.transform().LookAt({0, 6, 48});
  Engine::Camera& camera = cam.AddComponent<Engine::Camera>();
  StyleCamera(camera);
  Sky::Build(world, nullptr, camera);
  return camera;
}

Game::Level* LevelScene::Build(Engine::World& world) {
  BuildLook(world);
  std::optional<Game::LevelBundle> bundle = Game::LevelBundleLoader::Choose(Game::LevelBundleLoader::FALLBACK_BUNDLE);
  // The sky and camera stay in the world when this gives up; only the course is absent.
  if (!bundle) return nullptr;
  Engine::GameObject& levelRoot = world.CreateGameObject("LevelRoot");
  Game::Level* level = bundle->LevelFor(LEVEL_NUMBER)->Instantiate(&levelRoot.transform());
  if (!level) return nullptr;
  level->SetIndex(LEVEL_NUMBER);
  // Other levels keep the layout of their template. The index is set before the generation.
  if (level->IsRandom()) level->GenerateLevel();
  // Written after the generation, so that the dump holds the finished course.
  Game::EventLog::Write("Course", Game::CourseDump::Of(*level));
  return level;
}

}  // namespace Content
