#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GlFixture.h"

namespace {

using namespace Engine;

Color At(const PixelImage& image, int x, int yFromBottom) {
  const size_t i = (static_cast<size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4;
  return Color(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

// The interface drawn by the OpenGL ES back end over a black world: a sprite whose texture is
// red at the bottom and green at the top, a half-transparent canvas on top of it, and a large
// "L" whose foot must be at the bottom (the glyph atlas is not upside down).
class UiDrawGlTest : public ::Test::GlTest {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // Making the context in this program leaves 128 bytes of the graphics driver that
    // LeakSanitizer reports from an already unloaded module (no suppression can name it); the
    // desktop build runs the case.
    GTEST_SKIP() << "not under the address sanitizer";
#endif
    width = 108;
    height = 192;
    GlTest::SetUp();
  }
};

TEST_F(UiDrawGlTest, CanvasesDrawOverTheWorldInSortingOrder) {
  if (!context) return;
  Screen::SetSize(width, height);  // canvas scale 0.1
  const std::string assets = (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets").string();
  auto font = Font::FromFile(assets + "/Fonts/Lato-Bold.ttf");
  ASSERT_TRUE(font);

  Camera& camera = W().CreateGameObject("Camera").AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Colors::Black);

  auto& top = W().CreateGameObject("Top").AddComponent<Canvas>();
  top.SetSortingOrder(5);
  auto& veil = W().CreateGameObject("Veil", &top.transform()).AddComponent<Image>();
  veil.rectTransform().SetAnchors({0, 0}, {1, 0.25f});
  veil.rectTransform().SetSizeDelta({0, 0});
  veil.SetColor({0, 0, 1, 0.5f});

  auto& back = W().CreateGameObject("Back").AddComponent<Canvas>();
  auto texture = Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
  texture->SetFilter(FilterMode::Point);
  auto& picture = W().CreateGameObject("Picture", &back.transform()).AddComponent<Image>();
  picture.SetSprite(Sprite::Create("two rows", texture));
  picture.rectTransform().SetAnchors({0, 0}, {0.5f, 1});
  picture.rectTransform().SetSizeDelta({0, 0});

  auto& letter = W().CreateGameObject("Letter", &back.transform()).AddComponent<Text>();
  letter.SetFont(font);
  letter.SetText("L");
  letter.SetFontSize(900);
  letter.rectTransform().SetAnchors({0.5f, 0.25f}, {1, 0.75f});
  letter.rectTransform().SetSizeDelta({0, 0});
  letter.SetAlignment(TextAnchor::MiddleCenter);
  W().Step(1);

  auto screen = Render().CaptureScreen();
  ASSERT_TRUE(screen);
  // The sprite: red in its lower half, green in its upper half; the blue veil over its bottom.
  EXPECT_GT(At(*screen, 20, 70).r, 0.9f);
  EXPECT_GT(At(*screen, 20, 170).g, 0.9f);
  const Color veiled = At(*screen, 20, 20);
  EXPECT_NEAR(veiled.r, 0.5f, 0.03f);
  EXPECT_NEAR(veiled.b, 0.5f, 0.03f);
  // The letter's foot: white along the bottom of its box, black at its top right.
  int footWhite = 0, topRightWhite = 0;
  for (int x = 54; x < 108; ++x) {
    for (int y = 50; y < 75; ++y) footWhite += At(*screen, x, y).g > 0.8f;
    for (int y = 115; y < 140; ++y) topRightWhite += x > 85 && At(*screen, x, y).g > 0.8f;
  }
  EXPECT_GT(footWhite, 60);
  EXPECT_EQ(topRightWhite, 0);
  Screen::SetSize(540, 960);
}

}  // namespace
