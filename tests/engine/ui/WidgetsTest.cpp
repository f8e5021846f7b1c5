/*
 * Checks interface widgets through their observable results: the values and anchors they hold, the
 * quads they add to a draw list and the pixels those quads make. The fixture puts a canvas in a
 * test world, and widgets are created below it or below one another. Drawing cases go straight
 * from the widget tree to a draw list and a CPU-made picture, without stepping the world. The
 * pointer case feeds input and then steps the world so that the slider can react to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    // Sizes given to widgets are in canvas units, ten to a pixel here: a height of 100 covers 10
    // pixel rows.
    Screen::SetSize(108, 192);  // scale 0.1
    canvas = &world->CreateGameObject("Canvas").AddComponent<Canvas>();
  }
  // The screen size is shared by the whole program, so it must not stay at this fixture's small
  // value for later tests.
  ~WidgetsTest() override { Screen::SetSize(540, 960); }
  template <class T>
  T& Make(const char* name, Transform* parent = nullptr) {
    return world->CreateGameObject(name, parent ? parent : &canvas->transform()).AddComponent<T>();
  }
  PixelImage Draw() {
    UiDrawList list;
    world->GetSystem<UiSystem>().BuildDrawList(list);
    return UiRasterizer::Render(list, 108, 192, Colors::Black);
  }
  static Color At(const PixelImage& p, int x, int yFromBottom) {
    // Picture rows are stored top first while the tests count y from the bottom: in a 192-row
    // picture, y = 5 reads row 186.
    const std::uint8_t* c = &p.rgba[(static_cast<size_t>(p.height - 1 - yFromBottom) * p.width + x) * 4];
    return Color(c[0], c[1], c[2], c[3]) / 255.0f;
  }
  ::Test::TestWorld world;
  Canvas* canvas;
};

TEST_F(WidgetsTest, SliderValueMovesTheFillsRightAnchor) {
  auto& bar = Make<Image>("Bar");
  bar.rectTransform().SetAnchors({0, 0}, {1, 0});
  bar.rectTransform().SetPivot({0.5f, 0});
  bar.rectTransform().SetSizeDelta({0, 100});
  bar.SetColor(Colors::Blue);
  auto& slider = bar.gameObject().AddComponent<Slider>();
  auto& fill = Make<Image>("Fill", &bar.transform());
  fill.SetColor(Colors::Red);
  fill.rectTransform().SetAnchors({0, 0}, {1, 1});
  // With no size delta the fill's width comes from its anchors alone, so moving the right anchor
  // resizes it.
  fill.rectTransform().SetSizeDelta({0, 0});
  slider.SetFillRect(&fill.rectTransform());
  struct Case {
    float set, value;
    // The value times the 108 columns of the full-width bar: 0.25 gives 27. Values outside 0..1
    // are clamped first, so -3 gives 0 and 7 gives 108.
    int redColumns;
  } cases[] = {{0.25f, 0.25f, 27}, {1.0f, 1.0f, 108}, {-3.0f, 0.0f, 0}, {7.0f, 1.0f, 108}, {0.5f, 0.5f, 54}};
  for (const Case& c : cases) {
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.value);
    EXPECT_FLOAT_EQ(fill.rectTransform().AnchorMax().x, c.value);
    const PixelImage p = Draw();
    int red = 0;
    for (int x = 0; x < 108; ++x) red += At(p, x, 5).r > 0.9f;
    EXPECT_EQ(red, c.redColumns) << c.set;
  }
}

TEST_F(WidgetsTest, ADraggableSliderFollowsThePointerWhileItIsDownAndReportsEachChange) {
  // A bar across the middle half of the screen (x 27..81 in pixels).
  auto& bar = Make<Image>("Bar");
  // 540 by 200 units are 54 by 20 pixels, centred at (54, 96).
  bar.rectTransform().SetSizeDelta({540, 200});
  auto& slider = bar.gameObject().AddComponent<Slider>();
  std::vector<float> reported;
  slider.onValueChanged = [&](float v) { reported.push_back(v); };
  auto press = [&](Vector2 at) {
    Input::FeedPointerDown(at);
    world.Step();
  };

  press({40.5f, 96});  // not draggable: a press changes nothing
  Input::FeedPointerUp({40.5f, 96});
  world.Step();
  EXPECT_EQ(slider.Value(), 0.0f);

  slider.SetDraggable(true);
  // (40.5 - 27) / 54 = 0.25 of the way along the bar.
  press({40.5f, 96});
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  Input::FeedPointerMove({200, 20});  // dragged past the right edge, off the bar: it still follows
  world.Step();
  EXPECT_EQ(slider.Value(), 1.0f);
  world.Step();  // held still: no new report
  // The release is at x = 0, yet the value must stay 1: letting go does not drag the slider there.
  Input::FeedPointerUp({0, 20});
  world.Step();
  Input::FeedPointerMove({54, 96});  // released: moving the pointer no longer moves it
  world.Step();
  EXPECT_EQ(slider.Value(), 1.0f);
  // One report for 0.25 and one for 1; the still step and the release add none.
  EXPECT_EQ(reported.size(), 2u);

  press({5, 96});  // a press beside the bar is not the slider's
  Input::FeedPointerUp({5, 96});
  world.Step();
  EXPECT_EQ(slider.Value(), 1.0f);
}

TEST_F(WidgetsTest, ImageSpriteNativeSizeTintAndGroupAlpha) {
  auto texture = Texture::FromPixels(2, 1, {255, 255, 255, 255, 0, 0, 255, 255});  // white, blue
  auto& image = Make<Image>("Picture");
  image.SetSprite(Sprite::Create("part", texture, Rect{1, 0, 5, 5}));  // clamped to the blue texel
  EXPECT_EQ(image.GetSprite()->Size(), Vector2(1, 1));
  image.SetSprite(Sprite::Create("whole", texture));
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform().Size(), Vector2(2, 1));
  image.rectTransform().SetAnchors({0, 0}, {1, 1});
  image.rectTransform().SetSizeDelta({0, 0});
  image.SetColor({1, 0, 0, 1});  // red tint: white texel shows red, blue texel shows black
  PixelImage p = Draw();
  EXPECT_GT(At(p, 20, 96).r, 0.9f);
  EXPECT_LT(At(p, 90, 96).b, 0.05f);
  auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
  // Half of full red over the black background leaves 0.5.
  group.SetAlpha(0.5f);
  p = Draw();
  EXPECT_NEAR(At(p, 20, 96).r, 0.5f, 0.01f);
}

TEST_F(WidgetsTest, RawImageShowsItsUvRectAndNothingWithoutATexture) {
  auto& raw = Make<RawImage>("Raw");
  raw.rectTransform().SetAnchors({0, 0}, {1, 1});
  raw.rectTransform().SetSizeDelta({0, 0});
  UiDrawList list;
  world->GetSystem<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(list.QuadCount(), 0);
  auto texture = Texture::FromPixels(2, 1, {0, 255, 0, 255, 255, 0, 255, 255});  // green, magenta
  // Without point sampling, green would blend in near the left edge: column 5 samples u of about
  // 0.53, far from the right texel's centre at 0.75.
  texture->SetFilter(FilterMode::Point);
  raw.SetTexture(texture);
  raw.SetUvRect(Rect{0.5f, 0, 0.5f, 1});  // the right texel only
  const PixelImage p = Draw();
  EXPECT_GT(At(p, 5, 5).r, 0.9f);
  EXPECT_GT(At(p, 100, 180).b, 0.9f);
  // A render texture is drawn by the renderer only: one quad, sampling it.
  raw.SetTexture(std::make_shared<RenderTexture>(4, 4));
  world->GetSystem<UiSystem>().BuildDrawList(list);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_TRUE(list.Batches()[0].texture.texture->IsRenderTarget());
}

}  // namespace
