/*
 * Fills a world with a fixed scene and returns its camera. Build first sets the ambient light and
 * fog on the world's RenderSystem, which must therefore already exist, then adds the sun, the
 * scenery through the Add helper, and the camera last. Positions, sizes and colours are constants,
 * so each run lays out the same picture.
 */
#include "engine/render/ReferenceScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {

// Gives each object a material of its own, named like the object, so a colour is not shared
// between two of them.
MeshRenderer& Add(World& world, const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                  const Vector3& position, const Vector3& scale = Vector3(1), const Vector3& euler = Vector3(0)) {
  GameObject& go = world.CreateGameObject(name);
  go.transform().SetPosition(position);
  go.transform().SetLocalScale(scale);
  go.transform().SetEulerAngles(euler);
  return go.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(name, color));
}

}  // namespace

Camera& ReferenceScene::Build(World& world) {
  RenderSettings& settings = world.GetSystem<RenderSystem>().Settings();
  settings.ambientColor = Color(0.42f, 0.45f, 0.52f, 1);
  settings.fog = true;
  // FOG has the same values as SKY_BOTTOM, so distant geometry melts into the lower sky colour.
  settings.fogColor = FOG;
  settings.fogStart = 15;
  settings.fogEnd = 70;

  GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  Light& light = sun.AddComponent<Light>();
  light.SetLightColor(Color(1.0f, 0.96f, 0.88f, 1));
  light.SetIntensity(0.75f);

  // Sea, and a road of 10-unit segments with a raised stretch, as the course looks.
  Add(world, "Sea", Primitives::Plane(), Color(0.18f, 0.45f, 0.75f, 1), {0, -1.5f, 40}, {10, 1, 10});
  MeshBuilder road;
  const Color asphalt(0.55f, 0.57f, 0.62f, 1), curb(0.95f, 0.95f, 0.95f, 1);
  for (int i = 0; i < 10; ++i) {
    const float z = static_cast<float>(i) * 10.0f;
    // Segments 3 and 4, from z = 30 to 50, are raised by one unit.
    const float top = (i == 3 || i == 4) ? 1.0f : 0.0f;
    // The box is 1 high and centred 0.5 below `top`, which puts its upper face at `top`. A length
    // of 9.6 leaves a gap of 0.4 between segments.
    road.AddBox({0, top - 0.5f, z + 5}, {6, 1, 9.6f}, asphalt);
    road.AddBox({-3.1f, top + 0.05f, z + 5}, {0.2f, 0.1f, 9.6f}, curb);
    road.AddBox({3.1f, top + 0.05f, z + 5}, {0.2f, 0.1f, 9.6f}, curb);
  }
  // The asphalt and curb colours are in the mesh itself, so the material stays white.
  Add(world, "Road", road.Build("Road"), Colors::White, {0, 0, 0});

  // Half of the 1.5 edge is 0.75, so the cube rests on the road at y = 0.
  Add(world, "Cube", Primitives::Cube(), CUBE, {-1.6f, 0.75f, 4}, Vector3(1.5f), {0, 30, 0});
  Add(world, "Sphere", Primitives::Sphere(), Color(0.98f, 0.80f, 0.15f, 1), {1.5f, 0.8f, 3}, Vector3(1.6f));
  Add(world, "Cylinder", Primitives::Cylinder(), Color(0.20f, 0.75f, 0.35f, 1), {1.8f, 1.0f, 9}, Vector3(1, 1, 1));
  Add(world, "Capsule", Primitives::Capsule(), Color(0.60f, 0.35f, 0.85f, 1), {-1.5f, 1.0f, 11}, Vector3(1));
  // Posts along the road, fading into the fog.
  for (int i = 0; i < 12; ++i) {
    const float z = 16.0f + static_cast<float>(i) * 7.0f;
    // Posts at z = 37 and 44 stand on the raised stretch and are lifted with it.
    const float y = (z > 30 && z < 50) ? 1.0f : 0.0f;
    Add(world, "Post", Primitives::Cube(), Color(0.95f, 0.55f, 0.15f, 1), {i % 2 ? 2.3f : -2.3f, y + 1.0f, z},
        {0.6f, 2.0f, 0.6f});
  }

  GameObject& cam = world.CreateGameObject("Main Camera");
  cam.SetTag(Camera::MAIN_CAMERA_TAG);
  cam.transform().SetPosition({0, 7, -9});
  // The position is set first, because the direction to the target depends on it.
  cam.transform().LookAt({0, 0, 12});
  Camera& camera = cam.AddComponent<Camera>();
  camera.SetFieldOfView(60);
  camera.SetFarClipPlane(200);
  camera.SetClearFlags(CameraClearFlags::SkyGradient);
  camera.SetSkyTopColor(SKY_TOP);
  camera.SetSkyBottomColor(SKY_BOTTOM);
  return camera;
}

}  // namespace Engine
