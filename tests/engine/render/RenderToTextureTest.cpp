#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

constexpr int RED_LAYER = 3;
constexpr int BLUE_LAYER = 4;

// A camera at the origin looking along +z into a 32 x 32 texture over a black background, an
// unlit red cube on layer 3 and an unlit blue cube on layer 4, both 5 units ahead.
struct Scene {
  explicit Scene(World& world) {
    auto rt = std::make_shared<RenderTexture>(32, 32);
    GameObject& cam = world.CreateGameObject("Camera");
    camera = &cam.AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Colors::Black);
    camera->SetTargetTexture(rt);
    camera->SetFieldOfView(40);
    texture = rt;
    red = &AddCube(world, "Red", RED_LAYER, Colors::Red);
    blue = &AddCube(world, "Blue", BLUE_LAYER, Colors::Blue);
  }
  static MeshRenderer& AddCube(World& world, const char* name, int layer, const Color& color) {
    GameObject& go = world.CreateGameObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition({0, 0, 5});
    return go.AddComponent<MeshRenderer>(PrimitiveType::Cube,
                                         std::make_shared<Material>(name, color, ShadingMode::Unlit));
  }
  Camera* camera;
  MeshRenderer* red;
  MeshRenderer* blue;
  std::shared_ptr<RenderTexture> texture;
};

// Pixel (x, y) of a top-to-bottom image, with y counted from the bottom.
Color At(const PixelImage& image, int x, int yFromBottom) {
  const size_t i = (static_cast<size_t>(image.height - 1 - yFromBottom) * static_cast<size_t>(image.width) +
                    static_cast<size_t>(x)) *
                   4;
  return Color(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

void ExpectColor(const Color& actual, const Color& expected, const char* where) {
  EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
  EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
  EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

class RenderToTexture : public Test::GlTest {};

TEST_F(RenderToTexture, CubeColourAtCentreAndClearColourInTheCorner) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << RED_LAYER);
  world->Step();
  ASSERT_TRUE(Render().Drawing());
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 32);
  ExpectColor(At(*image, 16, 16), Colors::Red, "centre");
  ExpectColor(At(*image, 0, 0), Colors::Black, "bottom-left corner");
  ExpectColor(At(*image, 31, 31), Colors::Black, "top-right corner");
}

TEST_F(RenderToTexture, LayerMaskPicksTheCube) {
  Scene scene(W());
  struct MaskCase {
    std::uint32_t mask;
    Color centre;
  };
  const MaskCase cases[] = {{1u << BLUE_LAYER, Colors::Blue}, {1u << RED_LAYER, Colors::Red}, {1u << 7, Colors::Black}};
  for (const MaskCase& c : cases) {
    scene.camera->SetCullingMask(c.mask);
    world->Step();
    auto image = scene.texture->ReadPixels();
    ASSERT_TRUE(image);
    ExpectColor(At(*image, 16, 16), c.centre, "centre");
  }
}

TEST_F(RenderToTexture, PropertyOverrideChangesOneRendererOnly) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << RED_LAYER);
  MaterialPropertyBlock block;
  scene.red->GetPropertyBlock(block);
  block.SetColor(Material::COLOR, Colors::Green);
  scene.red->SetPropertyBlock(block);
  world->Step();
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  ExpectColor(At(*image, 16, 16), Colors::Green, "centre");
  EXPECT_EQ(scene.red->SharedMaterial()->BaseColor(), Colors::Red);
}

TEST_F(RenderToTexture, OnlyFrontFacesAreDrawnAndLitFacesAreBrighter) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << 9);
  GameObject& go = W().CreateGameObject("Quad");
  go.SetLayer(9);
  go.transform().SetPosition({0, 0, 5});
  go.transform().SetLocalScale({4, 4, 4});
  go.AddComponent<MeshRenderer>(PrimitiveType::Quad, std::make_shared<Material>("White", Colors::White));
  GameObject& sun = W().CreateGameObject("Sun");
  sun.AddComponent<Light>();  // shines along +z, from the camera's side onto the quad's front
  Render().Settings().ambientColor = Color(0.25f, 0.25f, 0.25f, 1);

  struct Case {
    float yaw;
    float lightYaw;
    float expected;  // grey level at the centre
  };
  const Case cases[] = {
      {0, 0, 1.0f},     // the quad faces the camera and the light: ambient + light, clamped
      {0, 180, 0.25f},  // lit from behind: ambient only
      {180, 0, 0.0f},   // turned away: culled, the black background shows
  };
  for (const Case& c : cases) {
    go.transform().SetEulerAngles({0, c.yaw, 0});
    sun.transform().SetEulerAngles({0, c.lightYaw, 0});
    world->Step();
    auto image = scene.texture->ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_NEAR(At(*image, 16, 16).r, c.expected, 0.02f) << "yaw " << c.yaw << " light " << c.lightYaw;
  }
}

// Two half-transparent quads over black, the near one made first: drawn back to front, the
// far red one lands first and the near green one over it.
TEST_F(RenderToTexture, BlendedDrawsGoBackToFrontAfterOpaqueOnes) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << 9);
  auto quad = [&](const char* name, float z, const Color& color, RenderMode mode) {
    GameObject& go = W().CreateGameObject(name);
    go.SetLayer(9);
    go.transform().SetPosition({0, 0, z});
    go.transform().SetLocalScale({4, 4, 4});
    return &go.AddComponent<MeshRenderer>(PrimitiveType::Quad,
                                          std::make_shared<Material>(name, color, ShadingMode::Unlit, mode));
  };
  quad("Near", 4, Color(0, 1, 0, 0.5f), RenderMode::Transparent);
  // An opaque material faded through its override is blended too.
  MeshRenderer* far = quad("Far", 6, Colors::Red, RenderMode::Opaque);
  MaterialPropertyBlock fade;
  fade.SetColor(Material::COLOR, Color(1, 0, 0, 0.5f));
  far->SetPropertyBlock(fade);
  world->Step();
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  const Color c = At(*image, 16, 16);
  EXPECT_NEAR(c.r, 0.25f, 0.02f);
  EXPECT_NEAR(c.g, 0.5f, 0.02f);
}

// A render texture that has never been drawn into is made on its first use, here in the
// middle of the camera's pass as the texture of a quad: the quad still lands in the camera's
// target (cleared render textures are transparent black).
TEST_F(RenderToTexture, FirstUseOfARenderTextureInsideAPassKeepsThePassTarget) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << 9);
  scene.camera->SetBackgroundColor(Colors::Red);
  auto unused = std::make_shared<RenderTexture>(8, 8);
  auto material = std::make_shared<Material>("Screen", Colors::White, ShadingMode::Unlit);
  material->SetMainTexture(unused);
  GameObject& go = W().CreateGameObject("Monitor");
  go.SetLayer(9);
  go.transform().SetPosition({0, 0, 5});
  go.AddComponent<MeshRenderer>(PrimitiveType::Quad, material);
  world->Step();
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  ExpectColor(At(*image, 16, 16), Colors::Black, "the quad, textured with the cleared texture");
  ExpectColor(At(*image, 1, 1), Colors::Red, "the background");
}

TEST_F(RenderToTexture, DestroyedObjectsAreNotDrawnInTheirLastFrame) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << RED_LAYER);
  struct Destroyer : Component {
    void Update() override { world().Destroy(gameObject()); }
  };
  scene.red->gameObject().AddComponent<Destroyer>();
  world->Step(2);  // Start, then Update destroys it during the second frame
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  ExpectColor(At(*image, 16, 16), Colors::Black, "centre");
}

TEST_F(RenderToTexture, SkyGradientRunsFromBottomToTop) {
  Scene scene(W());
  scene.camera->SetCullingMask(0);
  scene.camera->SetClearFlags(CameraClearFlags::SkyGradient);
  scene.camera->SetSkyTopColor(Colors::Blue);
  scene.camera->SetSkyBottomColor(Colors::Red);
  world->Step();
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  const Color top = At(*image, 16, 31), bottom = At(*image, 16, 0);
  EXPECT_GT(top.b, 0.9f);
  EXPECT_LT(top.r, 0.1f);
  EXPECT_GT(bottom.r, 0.9f);
  EXPECT_LT(bottom.b, 0.1f);
}

// Headless: the same scene goes through the null back end, which counts what it was given
// when asked to; else it is given no camera passes at all.
TEST(RenderHeadless, LayerMaskAndViewDecideWhatIsSubmitted) {
  ::Test::TestWorld world;
  Scene scene(*world);
  GameObject& behind = world->CreateGameObject("Behind");
  behind.SetLayer(RED_LAYER);
  behind.transform().SetPosition({0, 0, -5});
  behind.AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  RenderSystem& render = world->GetSystem<RenderSystem>();
  EXPECT_FALSE(render.Drawing());
  EXPECT_FALSE(render.CountsWithoutDrawing());
  world.Step();
  EXPECT_EQ(render.LastFrame().cameras, 0);
  EXPECT_EQ(render.LastFrame().draws, 0);
  EXPECT_EQ(render.Backend().Stats().passes, 0);
  EXPECT_EQ(render.Backend().Stats().drawCalls, 0);

  render.SetCountWithoutDrawing(true);

  struct Case {
    std::uint32_t mask;
    int draws;
    int culled;
  };
  const Case cases[] = {{Camera::EVERYTHING, 2, 1}, {1u << RED_LAYER, 1, 1}, {1u << BLUE_LAYER, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    scene.camera->SetCullingMask(c.mask);
    world.Step();
    EXPECT_EQ(render.LastFrame().cameras, 1) << "mask " << c.mask;
    EXPECT_EQ(render.LastFrame().draws, c.draws) << "mask " << c.mask;
    EXPECT_EQ(render.LastFrame().culled, c.culled) << "mask " << c.mask;
    EXPECT_EQ(render.Backend().Stats().drawCalls, c.draws);
  }
  // Nothing to read back without a drawing back end.
  EXPECT_FALSE(scene.texture->ReadPixels());
}

}  // namespace

namespace {

// A frame whose screen is not wanted (SetScreenShown(false), a video frame no picture shows)
// leaves the screen's pixels as they were, while a camera into a render texture still draws;
// shown again, the screen is drawn as before.
TEST_F(RenderToTexture, AHiddenScreenIsNotDrawnButRenderTexturesAre) {
  Scene scene(W());
  scene.camera->SetCullingMask(1u << RED_LAYER);
  GameObject& screenObject = W().CreateGameObject("ScreenCamera");
  Camera& screenCamera = screenObject.AddComponent<Camera>();
  screenCamera.SetClearFlags(CameraClearFlags::SolidColor);
  screenCamera.SetBackgroundColor(Colors::Green);
  screenCamera.SetCullingMask(1u << RED_LAYER);
  screenCamera.SetFieldOfView(40);
  world->Step();
  auto screen = Render().CaptureScreen();
  ASSERT_TRUE(screen);
  ExpectColor(At(*screen, 1, 1), Colors::Green, "shown: the screen camera's clear");
  ExpectColor(At(*screen, width / 2, height / 2), Colors::Red, "shown: the cube");

  Render().Backend().SetScreenShown(false);
  screenCamera.SetBackgroundColor(Colors::Blue);
  scene.camera->SetCullingMask(1u << BLUE_LAYER);
  world->Step();
  const int drawCalls = Render().Backend().Stats().drawCalls;
  screen = Render().CaptureScreen();
  ASSERT_TRUE(screen);
  ExpectColor(At(*screen, 1, 1), Colors::Green, "hidden: the screen as it was");
  ExpectColor(At(*screen, width / 2, height / 2), Colors::Red, "hidden: the screen as it was");
  auto image = scene.texture->ReadPixels();
  ASSERT_TRUE(image);
  ExpectColor(At(*image, 16, 16), Colors::Blue, "hidden: the render texture is drawn");

  Render().Backend().SetScreenShown(true);
  world->Step();
  EXPECT_EQ(Render().Backend().Stats().drawCalls, drawCalls) << "the same draws counted, shown or not";
  screen = Render().CaptureScreen();
  ASSERT_TRUE(screen);
  ExpectColor(At(*screen, 1, 1), Colors::Blue, "shown again");
}

}  // namespace
