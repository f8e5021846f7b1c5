// The game's sound switch as the game scene builds it: in the top left corner, clear of the
// widgets the game's interface shows during play, of the developer tools' tab and of the
// banner's band at the bottom, and big enough for a thumb at phone sizes; a tap on it mutes, is
// taken by the switch (the gun never gets it) and changes the icon's shape.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "content/DevConsole.h"
#include "content/MuteButton.h"
#include "content/templates/GameUITemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "kit/sound/MuteToggle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box ScreenBox(const Engine::GameObject& o) {
  const auto c = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(o)).WorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

bool Under(const Engine::GameObject& o, const std::vector<std::string>& names) {
  for (const Engine::Transform* t = &o.transform(); t; t = t->Parent())
    if (std::find(names.begin(), names.end(), t->gameObject().Name()) != names.end()) return true;
  return false;
}

struct Scene {
  Scene() {
    Engine::Prefs::SetFilePath(folder.File("prefs.json"));
    root = &world->CreateGameObject("GameScene");
    toggle = &Content::MuteButton::Build(*root);
  }
  Engine::GameObject& Button() const { return toggle->gameObject(); }
  ::Test::TempFolder folder;
  ::Test::TestWorld world;
  ::Test::LogCapture log;
  Engine::GameObject* root = nullptr;
  Tavrel::MuteToggle* toggle = nullptr;
};

TEST(MuteButton, SitsInTheTopLeftCornerClearOfThePlayingInterfaceAndFitsAThumb) {
  // Drawing buffers of upright screens: the reference, a 390 x 844 phone at pixel ratio 3, a
  // taller one, a small window.
  struct Case {
    int width, height;
    float pixelRatio;
  };
  Content::ContentTemplates::RegisterAll();
  for (const Case c : {Case{1080, 1920, 3}, Case{1170, 2532, 3}, Case{1080, 2400, 2.625f}, Case{540, 960, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Engine::Screen::SetSize(c.width, c.height);
    Scene s;
    Engine::GameObject* ui = Engine::Templates::Instantiate(Content::GameUITemplate::PATH);
    ASSERT_NE(ui, nullptr);
#if !VELMORANT_RELEASE
    Content::DevConsole::Build(*s.root);
#endif
    s.world.Step(2);
    const Box mute = ScreenBox(s.Button());
    const float thumb = 48 * c.pixelRatio;  // 48 CSS pixels
    EXPECT_GE(mute.right - mute.left, thumb);
    EXPECT_GE(mute.top - mute.bottom, thumb);
    EXPECT_GE(mute.left, 0.04f * c.width) << "too close to the screen's edge";
    EXPECT_LE(mute.top, c.height - 0.1f * c.width) << "under a notch or status bar";
    EXPECT_LT(mute.right, c.width / 2.0f) << "not in the left corner";
    EXPECT_GT(mute.bottom, c.height * 3 / 4.0f) << "not in the top corner";
    // Every widget of the interface during play (not the menu and overlays, which cover the
    // switch while they show, nor the kill texts that follow the people).
    const std::vector<std::string> coverUps{"GunSelectMenu", "WinCoinOverlay", "UnlockGunOverlay",
                                            "KillTexts",     "LevelComplete",  "CannotUse"};
    int widgets = 0;
    for (Engine::Graphic* g : ui->GetComponentsInChildren<Engine::Graphic>(true)) {
      if (Under(g->gameObject(), coverUps)) continue;
      ++widgets;
      EXPECT_FALSE(ScreenBox(g->gameObject()).Overlaps(mute)) << g->gameObject().Name() << " lies under the switch";
    }
    EXPECT_GT(widgets, 5) << "the interface's widgets were not found";
#if !VELMORANT_RELEASE
    for (const char* dev : {"Console Tab", "FPS"}) {
      const Engine::GameObject* o = s.world->Find(dev);
      ASSERT_NE(o, nullptr) << dev;
      EXPECT_FALSE(ScreenBox(*o).Overlaps(mute)) << dev << " lies under the switch";
    }
#endif
  }
}

TEST(MuteButton, ATapMutesIsTakenByTheSwitchAndChangesTheIconsShape) {
  Engine::Screen::SetSize(1170, 2532);
  Scene s;
  s.world.Step(2);
  const Box box = ScreenBox(s.Button());
  const Engine::Vector2 centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
  EXPECT_TRUE(Engine::EventSystem::Current().IsPointerOver(centre)) << "a tap there would reach the gun";
  const auto* icon = s.toggle->icon.Get();
  ASSERT_NE(icon, nullptr);
  const auto soundOn = icon->GetSprite();
  ASSERT_NE(soundOn, nullptr);

  auto tap = [&] {
    Engine::Input::FeedPointerDown(centre);
    s.world.Step();
    Engine::Input::FeedPointerUp(centre);
    s.world.Step();
  };
  tap();
  EXPECT_TRUE(Engine::AudioSystem::Muted());
  const auto muted = icon->GetSprite();
  ASSERT_NE(muted, nullptr);
  ASSERT_NE(muted, soundOn);
  // Told by shape: the two icons differ in where they are opaque, not in colour.
  const auto& a = soundOn->GetTexture()->Pixels();
  const auto& b = muted->GetTexture()->Pixels();
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  for (size_t i = 3; i < a.size(); i += 4)
    if ((a[i] > 127) != (b[i] > 127)) ++differing;
  EXPECT_GT(differing, static_cast<int>(a.size() / 4 / 20)) << "the icons hardly differ";

  tap();
  EXPECT_FALSE(Engine::AudioSystem::Muted());
  EXPECT_EQ(icon->GetSprite(), soundOn);
}

}  // namespace
