#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

constexpr float EPS = 1e-3f;

struct ProjectionCase {
  const char* name;
  bool orthographic;
  Vector3 world;
  Vector3 screen;  // pixels, origin bottom-left, z = distance in front
};

// A 200 x 100 screen; the camera at (0, 0, -10) looks along +z. Perspective: vertical field
// of view 90 degrees, so at distance d the view is 2d tall and 4d wide. Orthographic: size 5,
// so the view is 10 tall and 20 wide.
const ProjectionCase CASES[] = {
    {"centre", false, {0, 0, 0}, {100, 50, 10}},
    {"top edge", false, {0, 10, 0}, {100, 100, 10}},
    {"right edge", false, {20, 0, 0}, {200, 50, 10}},
    {"bottom left quarter", false, {-10, -5, 0}, {50, 25, 10}},
    {"nearer and up", false, {0, 2.5f, -5}, {100, 75, 5}},
    {"ortho centre", true, {0, 0, 30}, {100, 50, 40}},
    {"ortho top right", true, {10, 5, 0}, {200, 100, 10}},
    {"ortho left, depth ignored", true, {-5, -2.5f, 90}, {50, 25, 100}},
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {
 protected:
  void SetUp() override { Screen::SetSize(200, 100); }
  void TearDown() override { Screen::SetSize(540, 960); }
  ::Test::TestWorld world;
};

TEST_P(CameraProjection, WorldToScreenAndBack) {
  const ProjectionCase& c = GetParam();
  GameObject& go = world->CreateGameObject("Camera");
  go.transform().SetPosition({0, 0, -10});
  Camera& camera = go.AddComponent<Camera>();
  camera.SetFieldOfView(90);
  camera.SetOrthographic(c.orthographic);
  camera.SetOrthographicSize(5);

  const Vector3 s = camera.WorldToScreenPoint(c.world);
  EXPECT_NEAR(s.x, c.screen.x, EPS) << c.name;
  EXPECT_NEAR(s.y, c.screen.y, EPS) << c.name;
  EXPECT_NEAR(s.z, c.screen.z, EPS) << c.name;

  const Vector3 v = camera.WorldToViewportPoint(c.world);
  EXPECT_NEAR(v.x, c.screen.x / 200.0f, EPS);
  EXPECT_NEAR(v.y, c.screen.y / 100.0f, EPS);

  const Vector3 back = camera.ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(back.x, c.world.x, EPS) << c.name;
  EXPECT_NEAR(back.y, c.world.y, EPS) << c.name;
  EXPECT_NEAR(back.z, c.world.z, EPS) << c.name;

  // The ray through the screen point passes through the world point.
  const Ray ray = camera.ScreenPointToRay(Vector2(c.screen.x, c.screen.y));
  const Vector3 toPoint = c.world - ray.origin;
  const float along = glm::dot(toPoint, ray.direction);
  EXPECT_GT(along, 0) << c.name;
  EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f, 1e-2f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, CameraProjection, ::testing::ValuesIn(CASES), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(CameraBasics, RotatedCameraAndViewportRect) {
  Screen::SetSize(200, 100);
  ::Test::TestWorld world;
  GameObject& go = world->CreateGameObject("Camera");
  // Turned to look along +x: +z of the world is then on the camera's left.
  go.transform().SetEulerAngles({0, 90, 0});
  Camera& camera = go.AddComponent<Camera>();
  camera.SetFieldOfView(90);
  camera.SetViewportRect(FloatRect{0.5f, 0, 0.5f, 1});  // right half: 100 x 100 pixels from x = 100
  EXPECT_EQ(camera.PixelWidth(), 100);
  EXPECT_NEAR(camera.Aspect(), 1.0f, 1e-6f);
  const Vector3 s = camera.WorldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(s.x, 150, EPS);
  EXPECT_NEAR(s.z, 10, EPS);
  const Vector3 left = camera.WorldToScreenPoint({10, 0, 10});  // on the left edge
  EXPECT_NEAR(left.x, 100, EPS);
  // A point behind the camera has a negative depth.
  EXPECT_LT(camera.WorldToScreenPoint({-5, 0, 0}).z, 0);
  Screen::SetSize(540, 960);
}

TEST(CameraBasics, MainCameraIsTheTaggedOneWithTheLowestDepth) {
  ::Test::TestWorld world;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& untagged = world->CreateGameObject("A").AddComponent<Camera>();
  GameObject& b = world->CreateGameObject("B");
  b.SetTag(Camera::MAIN_CAMERA_TAG);
  Camera& high = b.AddComponent<Camera>();
  high.SetDepth(5);
  GameObject& c = world->CreateGameObject("C");
  c.SetTag(Camera::MAIN_CAMERA_TAG);
  Camera& low = c.AddComponent<Camera>();
  low.SetDepth(-1);
  EXPECT_EQ(Camera::Main(), &low);
  low.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &high);
  (void)untagged;
}

}  // namespace
