/*
 * Sets up a still column of the player guns in front of a level camera. The test data is loaded
 * first, because the players read it when they are made; then each gun is instantiated, frozen and
 * placed at the height RowHeight gives for its id.
 */
#include "content/GunsScene.h"

#include "content/templates/PlayerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Templates.h"
#include "game/data/ABTestGroup.h"
#include "game/data/GameParameter.h"
#include "game/data/GunType.h"

namespace Content {

// Spreads the rows evenly around y = 0. Four guns have 3 gaps of 5.6, giving 8.4, 2.8, -2.8 and
// -8.4. Above four the span of 16.8 stays fixed and the gaps shrink: six guns stand 3.36 apart,
// still from 8.4 to -8.4.
float GunsScene::RowHeight(int id) {
  constexpr float SPACING = 5.6f, SPAN = 3 * SPACING;
  const int gaps = Game::Data::GUN_TYPE_COUNT - 1;
  const float spacing = gaps > 3 ? SPAN / static_cast<float>(gaps) : SPACING;
  return spacing * (static_cast<float>(gaps) / 2 - static_cast<float>(id));
}

void GunsScene::Build(Engine::World& world) {
  // The players read their flight records when they are made.
  Game::Data::ABTestGroup group;
  group.AssignTestGroupValuesEmpty();
  group.InitializeValues();
  // Goes into the shared GameParameter instance, so it must come before the first Instantiate
  // below.
  Game::Data::GameParameter::Instance().LoadABTestData(group);

  Engine::RenderSettings& settings = world.GetSystem<Engine::RenderSystem>().Settings();
  settings.ambientColor = Engine::Color(0.5f, 0.52f, 0.58f, 1);
  settings.fog = false;

  Engine::GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({35, -60, 0});
  Engine::Light& light = sun.AddComponent<Engine::Light>();
  light.SetLightColor(Engine::Color(1.0f, 0.97f, 0.9f, 1));
  light.SetIntensity(0.8f);

  for (const Game::Data::GunType gun : Game::Data::GUN_TYPES) {
    const int id = static_cast<int>(gun);
    Engine::GameObject* player = Engine::Templates::Instantiate(PlayerTemplate::PathOf(gun));
    // A gun without a template leaves its row empty; the others keep their places, as the height
    // depends on the id alone.
    if (!player) continue;
    // A kinematic body ignores gravity and forces, so the gun stays in its row.
    if (auto* rb = player->GetComponent<Engine::Rigidbody>()) rb->SetIsKinematic(true);
    // Side on, turned a little towards the camera so the top and the near side both show.
    player->transform().SetPositionAndRotation({0, RowHeight(id), 0}, Engine::EulerToQuaternion({0, -20, 0}));
  }

  Engine::GameObject& cam = world.CreateGameObject("Main Camera");
  cam.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
  cam.transform().SetPosition({17.6f, 0, 0.4f});
  // Same height and z as the camera, so the view runs straight along -x.
  cam.transform().LookAt({0, 0, 0.4f});
  Engine::Camera& camera = cam.AddComponent<Engine::Camera>();
  camera.SetFieldOfView(60);
  camera.SetFarClipPlane(200);
  camera.SetClearFlags(Engine::CameraClearFlags::SkyGradient);
  camera.SetSkyTopColor(Engine::Color(0.30f, 0.56f, 0.92f, 1));
  camera.SetSkyBottomColor(Engine::Color(0.86f, 0.93f, 1.0f, 1));
}

}  // namespace Content
