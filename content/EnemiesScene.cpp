/*
 * Builds a short road with five enemies, a sun and a camera, then has one enemy shot by a live
 * bullet. Build runs first: it gives the scene component the enemy to be shot and gives the gunman
 * the component's stream of player positions. Start then launches ShootCo, which waits, spawns the
 * bullet and passes its contacts on to Enemy::Hit. The hit comes back through the enemy's hit
 * stream, which only sets holdFallen; a later Update sees the flag and stops the enemy's routines.
 */
#include "content/EnemiesScene.h"

#include "content/templates/BulletTemplate.h"
#include "content/templates/EnemyTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/bullets/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/level/Level.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

// All kinds come from the same template, so the kind is set on the instance and UpdateType is
// called after it. Gives nullptr when the template yields no object.
Game::Enemy* Place(Engine::World& world, Game::Data::PersonType kind, const Vector3& at) {
  // Facing the camera (-z), as the level turns its people towards the start of the course.
  Engine::GameObject* o =
      Engine::Resources::Instantiate(EnemyTemplate::PATH, nullptr, at, Game::Level::FacingTheStart());
  if (!o) return nullptr;
  auto* enemy = o->GetComponent<Game::Enemy>();
  enemy->personType = kind;
  enemy->UpdateType();
  return enemy;
}

}  // namespace

Engine::Camera& EnemiesScene::Build(Engine::World& world) {
  Engine::RenderSettings& settings = world.GetSystem<Engine::RenderSystem>().Settings();
  settings.ambientColor = Color(0.5f, 0.52f, 0.58f, 1);
  settings.fog = true;
  settings.fogColor = Color(0.78f, 0.86f, 0.95f, 1);
  // The far end of the road, 83 units ahead of the camera along z, lies within the fog range; the
  // far plane at 250 lies beyond its end.
  settings.fogStart = 40;
  settings.fogEnd = 120;

  Engine::GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<Engine::Light>();
  light.SetLightColor(Color(1.0f, 0.96f, 0.9f, 1));
  light.SetIntensity(0.7f);

  // The road: 10-unit segments alternating in shade, with white curbs, over the sea.
  Engine::MeshBuilder road;
  for (int i = 0; i < 8; ++i) {
    // Segment 0 covers z -10 to 0 and segment 7 covers 60 to 70; z is the near edge, hence the z +
    // 5 for the box centre.
    const float z = -10.0f + static_cast<float>(i) * 10.0f;
    const Color asphalt = i % 2 ? Color(0.62f, 0.64f, 0.68f, 1) : Color(0.52f, 0.54f, 0.58f, 1);
    road.AddBox({0, -0.5f, z + 5}, {16, 1, 10}, asphalt);
    road.AddBox({-8.1f, 0.1f, z + 5}, {0.3f, 0.2f, 10}, Color(0.96f, 0.96f, 0.96f, 1));
    road.AddBox({8.1f, 0.1f, z + 5}, {0.3f, 0.2f, 10}, Color(0.96f, 0.96f, 0.96f, 1));
  }
  Engine::GameObject& roadObject = world.CreateGameObject("Road");
  roadObject.SetTag("Road");
  roadObject.AddComponent<Engine::MeshRenderer>(road.Build("Road"), std::make_shared<Engine::Material>("Road"));
  auto& roadShape = roadObject.AddComponent<Engine::BoxCollider>();
  // One box stands in for all eight segments: z 30 plus or minus 40 gives -10 to 70, with its top
  // at y = 0 like the drawn road. Change it together with the loop above. The curbs are outside
  // its height.
  roadShape.SetSize(Vector3(16, 1, 80));
  roadShape.SetCenter(Vector3(0, -0.5f, 30));
  Engine::GameObject& sea = world.CreateGameObject("Sea");
  sea.transform().SetPosition(Vector3(0, -3, 40));
  sea.transform().SetLocalScale(Vector3(30, 1, 30));
  sea.AddComponent<Engine::MeshRenderer>(Engine::Primitives::Plane(),
                                         std::make_shared<Engine::Material>("Sea", Color(0.2f, 0.5f, 0.8f, 1)));

  // Made before the enemies because the gunman's stream comes from this component's subject.
  Engine::GameObject& director = world.CreateGameObject("EnemiesScene");
  auto& scene = director.AddComponent<EnemiesScene>();
  using Game::Data::PersonType;
  Game::Enemy* gunman = Place(world, PersonType::Gun, {-3.6f, 0, 10});
  Place(world, PersonType::Sword, {3.6f, 0, 18});
  Place(world, PersonType::Shield, {-3.4f, 0, 28});
  Place(world, PersonType::Dance, {3.4f, 0, 38});
  scene.fallen = Place(world, PersonType::Dance, {0.5f, 0, 2});
  if (gunman) gunman->InitializeStream(scene.playerSubject.AsObservable());

  Engine::GameObject& cam = world.CreateGameObject("Main Camera");
  cam.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
  cam.transform().SetPosition({0, 16, -13});
  cam.transform().LookAt({0, 2, 19});
  auto& camera = cam.AddComponent<Engine::Camera>();
  camera.SetFieldOfView(60);
  camera.SetFarClipPlane(250);
  camera.SetClearFlags(Engine::CameraClearFlags::SkyGradient);
  camera.SetSkyTopColor(Color(0.36f, 0.6f, 0.95f, 1));
  camera.SetSkyBottomColor(Color(0.8f, 0.88f, 0.97f, 1));
  return camera;
}

void EnemiesScene::Start() { StartRoutine(ShootCo()); }

Engine::Routine EnemiesScene::ShootCo() {
  co_await Engine::WaitSeconds{shotDelay};
  // Tested after the wait, since the enemy may have gone meanwhile; this also covers a template
  // that failed in Build.
  if (!fallen) co_return;
  // A bullet from the right, at chest height, routed to the enemy as the game routes contacts.
  const Vector3 target = fallen->transform().TransformPoint(Vector3(0, 0.65f, 0));
  // For an upright, unscaled enemy at (0.5, 0, 2) the target is (0.5, 0.65, 2) and the bullet
  // starts at (12.5, 1.65, -4), turned to face the target.
  const Vector3 from = target + Vector3(12, 1, -6);
  Engine::GameObject* shot =
      Engine::Resources::Instantiate(BulletTemplate::PATH, nullptr, from, Engine::LookRotation(target - from));
  if (!shot) co_return;
  auto* bullet = shot->GetComponent<Game::Bullet>();
  // The callback keeps a Ref and not the bare pointer, so that it can test whether the bullet
  // still exists.
  Engine::Ref<Game::Bullet> ref(bullet);
  bullet->OnCollisionEnterStream()
      .Subscribe([ref](const Engine::Collision& c) {
        // The tag test drops contacts with the road, and the empty test must precede the front()
        // calls below.
        if (!ref || !c.gameObject || !c.gameObject->CompareTag("Person") || c.contacts.empty()) return;
        if (auto* enemy = c.gameObject->GetComponent<Game::Enemy>())
          enemy->Hit(*ref, c.contacts.front().point, c.contacts.front().normal);
      })
      .AddTo(*bullet);
  // Only a flag is set here, so the routines are stopped from Update and not in the middle of the
  // enemy's own notification.
  fallen->OnHitStream().Subscribe([this] { holdFallen = true; }).AddTo(*this);
}

void EnemiesScene::Update() {
  // Published every frame, so a change to playerPosition reaches the gunman without further
  // wiring.
  playerSubject.OnNext(playerPosition);
  if (holdFallen && fallen) {
    fallen->StopAllRoutines();
    // Cleared at once, so that one hit leads to one stop.
    holdFallen = false;
  }
}

}  // namespace Content
