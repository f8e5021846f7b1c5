// The gun pictures of the gun menu: handed out at once as blank pictures, drawn one a call
// behind the loading screen; without a drawing back end there are none, and the cards show the
// names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "content/ContentTemplates.h"
#include "content/templates/GameUITemplate.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/GunType.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/TestWorld.h"

namespace {

// The highest and lowest alpha of a picture.
std::pair<std::uint8_t, std::uint8_t> AlphaRange(const Engine::Texture& texture) {
  std::uint8_t low = 255, high = 0;
  const auto& pixels = texture.Pixels();
  for (size_t i = 3; i < pixels.size(); i += 4) {
    low = std::min(low, pixels[i]);
    high = std::max(high, pixels[i]);
  }
  return {low, high};
}

class GunIconsGlTest : public Test::GlTest {};

TEST_F(GunIconsGlTest, PicturesAreBlankUntilEachIsDrawnOneACall) {
  Content::ContentTemplates::RegisterAll();
  const auto& icons = Content::GameUITemplate::GunIcons(W());
  ASSERT_EQ(icons.size(), static_cast<size_t>(Game::Data::GUN_TYPE_COUNT));
  for (const auto& icon : icons) {
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(AlphaRange(*icon->GetTexture()).second, 0) << "nothing is drawn before the first call";
  }
  for (int call = 0; call < Game::Data::GUN_TYPE_COUNT; ++call) {
    EXPECT_TRUE(Content::GameUITemplate::PrepareNextGunIcon()) << call;
    for (int id = 0; id < Game::Data::GUN_TYPE_COUNT; ++id) {
      const auto [low, high] = AlphaRange(*icons[static_cast<size_t>(id)]->GetTexture());
      if (id <= call) {
        EXPECT_EQ(low, 0) << "gun " << id << ": the background stays clear";
        EXPECT_EQ(high, 255) << "gun " << id << ": the gun is drawn";
      } else {
        EXPECT_EQ(high, 0) << "gun " << id << " is drawn only at call " << id;
      }
    }
  }
  EXPECT_FALSE(Content::GameUITemplate::PrepareNextGunIcon()) << "every picture is drawn";
  EXPECT_EQ(&Content::GameUITemplate::GunIcons(W()), &icons) << "made once and kept";
}

TEST(GunIconsTest, WithoutADrawingBackEndThereAreNoPicturesToDraw) {
  ::Test::TestWorld world;
  Content::ContentTemplates::RegisterAll();
  const auto& icons = Content::GameUITemplate::GunIcons(*world);
  ASSERT_EQ(icons.size(), static_cast<size_t>(Game::Data::GUN_TYPE_COUNT));
  for (const auto& icon : icons) EXPECT_EQ(icon, nullptr);
  EXPECT_FALSE(Content::GameUITemplate::PrepareNextGunIcon());
}

}  // namespace
