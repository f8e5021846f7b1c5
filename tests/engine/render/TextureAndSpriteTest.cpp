#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldSprite.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

// 6 x 4, transparent except an opaque 3 x 2 block whose bottom-left pixel is (2, 1) (pixel
// rows counted from the bottom), with a half-transparent pixel inside it.
std::shared_ptr<Texture> Marked() {
  auto t = std::make_shared<Texture>(6, 4, Colors::Clear);
  for (int y = 1; y <= 2; ++y)
    for (int x = 2; x <= 4; ++x) t->SetPixel(x, y, Colors::Red);
  t->SetPixel(3, 2, Color(0, 0, 1, 0.5f));
  return t;
}

TEST(Texture, PngRoundTripKeepsPixelsAndOrientation) {
  auto original = Marked();
  const auto bytes = original->EncodeToPng();
  ASSERT_FALSE(bytes.empty());
  auto decoded = Texture::DecodePng(bytes, "marked");
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->Width(), 6);
  ASSERT_EQ(decoded->Height(), 4);
  EXPECT_EQ(decoded->Pixels(), original->Pixels());
  // The PNG's first row is the picture's top: the top row (y = 3) is transparent, and the
  // half-blue pixel sits in the PNG's second row.
  auto image = Png::Decode(bytes);
  ASSERT_TRUE(image);
  const size_t topLeft = 0, blue = (1 * 6 + 3) * 4;
  EXPECT_EQ(image->rgba[topLeft + 3], 0);
  EXPECT_EQ(image->rgba[blue + 2], 255);
  EXPECT_EQ(image->rgba[blue + 3], 128);
}

TEST(Texture, BadPicturesAreLoggedNotFatal) {
  ::Test::LogCapture log;
  EXPECT_EQ(Texture::DecodePng({1, 2, 3, 4}, "junk.png"), nullptr);
  EXPECT_EQ(Texture::LoadPng("no/such/file.png"), nullptr);
  EXPECT_EQ(Texture::FromPixels(2, 2, {0, 0, 0}), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 3);
  EXPECT_TRUE(log.Contains("junk.png"));
}

TEST(WorldSprite, TrimmedRectangleLeavesOutTheTransparentMargin) {
  struct Case {
    const char* name;
    FloatRect rect;
    FloatRect trimmed;
  };
  const Case cases[] = {
      {"whole picture", {0, 0, 6, 4}, {2, 1, 3, 2}},
      {"part cutting the block", {3, 0, 3, 2}, {3, 1, 2, 1}},
      {"all transparent", {0, 3, 6, 1}, {0, 3, 0, 0}},
      {"clipped to the picture", {-5, -5, 100, 100}, {2, 1, 3, 2}},
  };
  auto texture = Marked();
  for (const Case& c : cases) {
    auto sprite = WorldSprite::Create(texture, c.rect);
    ASSERT_TRUE(sprite);
    const FloatRect t = sprite->TextureRect();
    EXPECT_EQ(t.x, c.trimmed.x) << c.name;
    EXPECT_EQ(t.y, c.trimmed.y) << c.name;
    EXPECT_EQ(t.width, c.trimmed.width) << c.name;
    EXPECT_EQ(t.height, c.trimmed.height) << c.name;
  }
}

TEST(WorldSprite, LocalRectanglesFollowPivotAndPixelsPerUnit) {
  // 6 x 4 pixels at 2 pixels per unit = 3 x 2 units; pivot at the bottom-left corner.
  auto sprite = WorldSprite::Create(Marked(), Vector2(0, 0), 2.0f);
  const Bounds b = sprite->LocalBounds();
  EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.Max(), Vector3(3, 2, 0));
  const FloatRect trimmed = sprite->TrimmedLocalRect();
  EXPECT_FLOAT_EQ(trimmed.x, 1.0f);
  EXPECT_FLOAT_EQ(trimmed.y, 0.5f);
  EXPECT_FLOAT_EQ(trimmed.width, 1.5f);
  EXPECT_FLOAT_EQ(trimmed.height, 1.0f);
  // Centred pivot: the trimmed block's x ends around the origin.
  auto centred = WorldSprite::Create(Marked(), Vector2(0.5f, 0.5f), 2.0f);
  EXPECT_FLOAT_EQ(centred->TrimmedLocalRect().x, -0.5f);
  EXPECT_EQ(WorldSprite::Create(nullptr), nullptr);
}

}  // namespace
