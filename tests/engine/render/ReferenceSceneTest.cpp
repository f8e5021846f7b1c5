#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/ReferenceScene.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/GlFixture.h"

using namespace Engine;

namespace {

class ReferenceSceneTest : public Test::GlTest {
 protected:
  ReferenceSceneTest() {
    width = 540;
    height = 960;
  }
};

Color Pixel(const PixelImage& image, int x, int yFromTop) {
  const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return Color(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

float Distance(const Color& a, const Color& b) { return glm::length(Vector3(a) - Vector3(b)); }

// Renders the reference scene offscreen at 540 x 960 and writes it as a PNG (into
// VELMORANT_SCREENSHOT_DIR when set, else the test temporary folder).
TEST_F(ReferenceSceneTest, DrawsSkyFogAndLitPrimitives) {
  Camera& camera = ReferenceScene::Build(W());
  auto target = std::make_shared<RenderTexture>(540, 960);
  camera.SetTargetTexture(target);
  world->Step();
  auto image = target->ReadPixels();
  ASSERT_TRUE(image);

  const char* dir = std::getenv("VELMORANT_SCREENSHOT_DIR");
  const std::string path = std::string(dir ? dir : ::testing::TempDir()) + "/reference_scene.png";
  EXPECT_TRUE(Png::WriteFile(path, image->width, image->height, image->rgba.data()));
  std::cout << "reference scene: " << path << "\n";

  // The top of the screen is the sky's top colour.
  EXPECT_LT(Distance(Pixel(*image, 270, 2), ReferenceScene::SKY_TOP), 0.03f);
  // Where the road runs into the distance it has taken the fog colour.
  const Vector3 far = camera.WorldToScreenPoint({0, 0, 95});
  ASSERT_GT(far.y, 0);
  const Color horizon = Pixel(*image, static_cast<int>(far.x), 960 - static_cast<int>(far.y));
  EXPECT_LT(Distance(horizon, ReferenceScene::FOG), 0.08f);
  // The cube is red, lit: brighter than ambient alone, darker than its full colour plus light.
  const Vector3 cube = camera.WorldToScreenPoint({-1.6f, 0.75f, 4});
  const Color c = Pixel(*image, static_cast<int>(cube.x), 960 - static_cast<int>(cube.y));
  EXPECT_GT(c.r, 0.4f);
  EXPECT_LT(c.g, 0.3f);
  EXPECT_LT(c.b, 0.3f);
}

}  // namespace
