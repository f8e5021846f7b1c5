// The interface's texts' glyphs baked behind the loading screen: every text of the scene, the
// hidden screens' too, and the digits counters show later, so that showing them bakes nothing;
// nothing without a drawing back end.
#include "content/ScreenTextGlyphs.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

// A canvas with a shown caption, a coin counter and a hidden screen with two lines.
struct Screens {
  Text* caption;
  Text* coins;
  GameObject* hidden;
};

Screens Build(World& world) {
  Screen::SetSize(1080, 1920);
  auto& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
  auto text = [&](const char* name, Transform& parent, const char* value, float size) -> Text& {
    auto& t = world.CreateGameObject(name, &parent).AddComponent<Text>();
    t.rectTransform().SetSizeDelta({1000, 200});
    t.SetText(value);
    t.SetFontSize(size);
    t.SetOutline({0, 0, 0, 1}, 5);
    return t;
  };
  Screens s;
  s.caption = &text("Tap", canvas.transform(), "TAP TO SHOOT", 91);
  s.coins = &text("Coins", canvas.transform(), "0", 67);
  s.hidden = &world.CreateGameObject("Complete", &canvas.transform());
  text("Caption", s.hidden->transform(), "LEVEL COMPLETE!", 113);
  text("Hint", s.hidden->transform(), "Fly by your shots to the tower of boxes", 49);
  s.hidden->SetActive(false);
  return s;
}

class ScreenTextGlyphsGlTest : public ::Test::GlTest {
 protected:
  void SetUp() override {
    ::Test::GlTest::SetUp();
    Content::ScreenTextGlyphs::Reset();
    GlyphAtlas::Shared().Clear();
  }
};

TEST_F(ScreenTextGlyphsGlTest, ShowingPreparedScreensBakesNoGlyph) {
  Screens screens = Build(W());
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  int calls = 1;
  while (Content::ScreenTextGlyphs::PrepareNext(W())) {
    ASSERT_LT(calls++, 100) << "the preparation ends";
    EXPECT_LE(atlas.GlyphCount(), (calls - 1) * Content::ScreenTextGlyphs::GLYPHS_A_CALL) << "a few a call";
  }
  EXPECT_GT(calls, 1) << "spread over several calls";
  const int prepared = atlas.GlyphCount();
  ASSERT_GT(prepared, 0);

  screens.hidden->SetActive(true);
  screens.coins->SetText("4072");
  UiDrawList list;
  W().GetSystem<UiSystem>().BuildDrawList(list);
  EXPECT_GT(list.QuadCount(), 0);
  EXPECT_EQ(atlas.GlyphCount(), prepared) << "the screens' first draw bakes no glyph";

  EXPECT_FALSE(Content::ScreenTextGlyphs::PrepareNext(W())) << "gathered once";
  // A caption that was not in the scene then bakes when it draws.
  screens.caption->SetText("QUIT?");
  W().GetSystem<UiSystem>().BuildDrawList(list);
  EXPECT_GT(atlas.GlyphCount(), prepared);
}

TEST(ScreenTextGlyphsTest, WithoutADrawingBackEndNothingIsBaked) {
  Content::ScreenTextGlyphs::Reset();
  ::Test::TestWorld world;
  Build(*world);
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  atlas.Clear();
  EXPECT_FALSE(Content::ScreenTextGlyphs::PrepareNext(*world));
  EXPECT_EQ(atlas.GlyphCount(), 0);
}

}  // namespace
