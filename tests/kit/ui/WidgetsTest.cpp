// The kit's interface widgets: counting numbers, the loading gauge, camera views and captures
// with transparency.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/ui/CameraImage.h"
#include "kit/ui/CameraSnapshot.h"
#include "kit/ui/CoinCounter.h"
#include "kit/ui/LoadingLogo.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Tavrel::HyperCasual;

struct CounterFixture {
  CounterFixture() {
    auto& o = w->CreateGameObject("counter");
    text = &o.AddComponent<Engine::Text>();
    counter = &o.AddComponent<CoinCounter>();
    // The counter shows its number through this text, so the two are joined before a test calls
    // Set or To.
    counter->_amount = text;
  }
  ::Test::TestWorld w;
  Engine::Text* text;
  CoinCounter* counter;
};

TEST(CoinCounter, CountsToTheTargetInWholeNumbers) {
  CounterFixture f;
  f.counter->Set(10);
  EXPECT_EQ(f.text->GetText(), "10");
  // A step is 1/60 s (9 steps make 0.15 s in the inflate test), so 30 steps reach the middle of
  // this one-second count. The checks ask only for a number strictly between 10 and 110, which
  // leaves the easing free to change.
  auto tween = f.counter->To(110, 1.0f);
  f.w.Step(30);
  const int halfway = f.counter->Count();
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 110);
  EXPECT_EQ(f.text->GetText(), std::to_string(halfway));
  // A new count replaces the running one and starts from the shown number.
  f.counter->To(0, 0.5f);
  // The old count has to be stopped, or two of them would write to the same number in turn.
  EXPECT_FALSE(tween.IsActive());
  // 40 steps are about 0.67 s, enough for the 0.5 s count to finish.
  f.w.Step(40);
  EXPECT_EQ(f.counter->Count(), 0);
  EXPECT_EQ(f.text->GetText(), "0");
}

TEST(CoinCounter, InflateIgnoresARequestWhileOneRuns) {
  CounterFixture f;
  auto& t = f.counter->transform();
  f.counter->PlayInflate();
  f.w.Step(9);  // 0.15 s: at the top
  EXPECT_NEAR(t.LocalScale().x, 1.5f, 0.02f);
  // This second call comes at the peak. Three steps later, at 0.2 s, the scale must already be
  // falling.
  f.counter->PlayInflate();
  f.w.Step(3);
  EXPECT_LT(t.LocalScale().x, 1.5f) << "the running inflate went on, nothing restarted";
  // That makes 32 steps, about 0.53 s, by which time the inflate is over, the scale is back at 1
  // and a new call is accepted.
  f.w.Step(20);
  EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4);
  f.counter->PlayInflate();
  f.w.Step(9);
  EXPECT_NEAR(t.LocalScale().x, 1.5f, 0.02f) << "after the end a new inflate plays";
}

// Builds an image one row high from RGBA pixels, so pixel i starts at byte 4 * i and the expected
// bytes can be listed in the same order.
Engine::PixelImage Pixels(std::initializer_list<std::array<std::uint8_t, 4>> px) {
  Engine::PixelImage img;
  img.width = static_cast<int>(px.size());
  img.height = 1;
  for (auto& p : px) img.rgba.insert(img.rgba.end(), p.begin(), p.end());
  return img;
}

// The loading screen stops the game clock; a long first step (the wait for the ad service)
// must still show a gauge that moves, and never one past the mark of a step not yet done.
TEST(LoadingLogo, TheGaugeCreepsOnWhileAStepTakesLongButStaysShortOfTheNextMark) {
  ::Test::TestWorld w;
  auto& o = w->CreateGameObject("logo");
  auto& gauge = Engine::RectTransform::Of(w->CreateGameObject("gauge", &o.transform()));
  gauge.SetSizeDelta({0, 40});
  auto& logo = o.AddComponent<LoadingLogo>();
  logo.gaugeTransform = &gauge;
  logo.gaugeLength = 600;
  logo.speed = 4;
  // Three steps over a length of 600 put the marks at 200, 400 and 600, hence the limit of 200
  // while the first step is still open.
  logo.Init(3);
  // With the game clock stopped, the gauge can only move if it runs on unscaled time.
  Engine::Time::SetTimeScale(0);
  float last = 0;
  for (int second = 1; second <= 6; ++second) {
    w.StepSeconds(1.0);
    SCOPED_TRACE(second);
    EXPECT_GT(gauge.SizeDelta().x, last + 1) << "it moves every second of the wait";
    EXPECT_LT(gauge.SizeDelta().x, 200) << "short of the first step's mark";
    last = gauge.SizeDelta().x;
  }
  // The gauge grows in width alone and keeps the height it was given.
  EXPECT_EQ(gauge.SizeDelta().y, 40);
  logo.Next();
  logo.Next();
  logo.Next();
  w.StepSeconds(3.0);
  EXPECT_NEAR(gauge.SizeDelta().x, 600, 1) << "full once every step is done, and no further";
  // The scale is set through a static call and outlives this world, so it is put back for the
  // tests that follow.
  Engine::Time::SetTimeScale(1);
}

TEST(CameraSnapshot, TransparencyFromBlackAndWhiteCaptures) {
  // background shows through / opaque red / half-covered grey / brighter on black than on white
  // (noise: alpha is kept at 255)
  const auto black = Pixels({{0, 0, 0, 255}, {255, 0, 0, 255}, {64, 64, 64, 255}, {10, 10, 10, 255}});
  const auto white = Pixels({{255, 255, 255, 255}, {255, 0, 0, 255}, {191, 191, 191, 255}, {5, 5, 5, 255}});
  const auto out = CameraSnapshot::CombineTransparency(black, white);
  // Alpha is 255 less the difference between white and black, and the colour is the black capture
  // divided by that coverage. The grey pixel gives 255 - (191 - 64) = 128 and 64 * 255 / 128 =
  // 127.5, stored as 127. The background differs by 255, so its alpha is 0 and its colour 0. The
  // last pixel would give 255 - (5 - 10) = 260, which is held at 255.
  const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 255, 0, 0, 255, 127, 127, 127, 128, 10, 10, 10, 255};
  EXPECT_EQ(out.rgba, expected);
}

TEST(CameraSnapshot, SaveWritesAPngAndSurvivesABadPath) {
  ::Test::TempFolder tmp;
  // Width and height differ so that swapping them would show when the file is read back.
  auto texture = std::make_shared<Engine::Texture>(4, 3, Engine::Colors::Red);
  CameraSnapshot::SavePNG(texture, tmp.File("shot.png"));
  auto back = Engine::Png::ReadFile(tmp.File("shot.png"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 4);
  EXPECT_EQ(back->height, 3);
  CameraSnapshot::SavePNG(texture, tmp.File("no/such/folder/shot.png"));  // logged, not thrown
  // A null texture must neither crash nor leave a file behind.
  CameraSnapshot::SavePNG(nullptr, tmp.File("none.png"));
  EXPECT_FALSE(Engine::Png::ReadFile(tmp.File("none.png")));
}

class CaptureTest : public Test::GlTest {};

TEST_F(CaptureTest, ACaptureWithTransparencyKeepsTheObjectAndDropsTheBackground) {
  auto& cam = W().CreateGameObject("cam").AddComponent<Engine::Camera>();
  cam.SetClearFlags(Engine::CameraClearFlags::SkyGradient);  // the capture clears to its own colours
  cam.SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  auto& cube = W().CreateGameObject("cube");
  cube.transform().SetPosition({0, 0, 5});
  // An unlit material keeps its red whatever the lighting, so the colour check below does not
  // depend on lights in the scene.
  cube.AddComponent<Engine::MeshRenderer>(
      Engine::PrimitiveType::Cube,
      std::make_shared<Engine::Material>("red", Engine::Colors::Red, Engine::ShadingMode::Unlit));
  // In a 32 by 32 capture the cube covers the centre pixel (16, 16), while the corner (0, 0) sees
  // only background.
  auto texture = CameraSnapshot::CaptureCameraWithTransparency(cam, 32, 32, TextureFormat::ARGB32);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->AlphaAt(16, 16), 255);
  EXPECT_GT(texture->GetPixel(16, 16).r, 0.95f);
  EXPECT_EQ(texture->AlphaAt(0, 0), 0);
  EXPECT_EQ(cam.TargetTexture(), nullptr) << "the camera's target is restored";
  EXPECT_FLOAT_EQ(cam.BackgroundColor().g, 0.4f) << "and its background";
  EXPECT_EQ(cam.ClearFlags(), Engine::CameraClearFlags::SkyGradient) << "and how it clears";
}

TEST_F(CaptureTest, TheFormatDecidesWhetherTheCaptureKeepsItsTransparency) {
  auto& cam = W().CreateGameObject("cam").AddComponent<Engine::Camera>();
  auto& cube = W().CreateGameObject("cube");
  cube.transform().SetPosition({0, 0, 5});
  cube.AddComponent<Engine::MeshRenderer>(
      Engine::PrimitiveType::Cube,
      std::make_shared<Engine::Material>("red", Engine::Colors::Red, Engine::ShadingMode::Unlit));
  struct Case {
    TextureFormat format;
    int backgroundAlpha;
  };
  // RGB24 has no alpha channel, so its background reads as opaque, 255. The cube is opaque in each
  // format. One camera serves all three captures, so each must leave it fit for the next.
  for (const Case c :
       {Case{TextureFormat::RGB24, 255}, Case{TextureFormat::RGBA32, 0}, Case{TextureFormat::ARGB32, 0}}) {
    auto texture = CameraSnapshot::CaptureCameraWithTransparency(cam, 32, 32, c.format);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->AlphaAt(0, 0), c.backgroundAlpha) << static_cast<int>(c.format);
    EXPECT_EQ(texture->AlphaAt(16, 16), 255);
    EXPECT_GT(texture->GetPixel(16, 16).r, 0.95f);
  }
}

TEST(CameraImage, ReinitialisingReleasesTheFirstTexture) {
  ::Test::TestWorld w;
  auto& canvas = w->CreateGameObject("canvas");
  canvas.AddComponent<Engine::Canvas>();
  auto& imageObject = w->CreateGameObject("image", &canvas.transform());
  auto& rect = imageObject.AddComponent<Engine::RectTransform>();
  // The fractions show that the texture size is rounded to the nearest pixel, not cut: 300.4
  // becomes 300 and 200.6 becomes 201.
  rect.SetSizeDelta({300.4f, 200.6f});
  auto& raw = imageObject.AddComponent<Engine::RawImage>();
  auto& cam = w->CreateGameObject("cam").AddComponent<Engine::Camera>();
  auto& view = w->CreateGameObject("view").AddComponent<CameraImage>();
  view.renderCamera = &cam;
  view.image = &raw;
  view.InitializeTexture();
  // A weak pointer does not keep the texture alive. It expires below only if the view, the camera
  // and the image have all let go of the first texture.
  std::weak_ptr<Engine::RenderTexture> first = view.CreatedTexture();
  ASSERT_TRUE(first.lock());
  EXPECT_EQ(first.lock()->Width(), 300);
  EXPECT_EQ(first.lock()->Height(), 201);
  EXPECT_EQ(raw.GetTexture(), first.lock());
  view.InitializeTexture();
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(cam.TargetTexture(), view.CreatedTexture());
}

}  // namespace
