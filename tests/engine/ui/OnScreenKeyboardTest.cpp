#include "engine/ui/OnScreenKeyboard.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenKeyboardSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

class OnScreenKeyboardTest : public ::testing::Test {
 protected:
  OnScreenKeyboardTest() { Screen::SetSize(1080, 1920); }
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "on the web the field is an element of the page (no page under Node)";
#endif
  }
  ~OnScreenKeyboardTest() override {
    if (auto k = OnScreenKeyboard::Current()) k->Close(KeyboardStatus::Canceled);
    Screen::SetSize(540, 960);
  }
  void Type(const std::string& text) {
    Input::FeedText(text);
    world.Step(1);
  }
  void Press(Key key) {
    Input::FeedKey(key);
    world.Step(1);
  }
  std::string Shown() {
    GameObject* field = world->GetSystem<OnScreenKeyboardSystem>().Field();
    if (!field || !field->ActiveInHierarchy()) return "<hidden>";
    return field->GetComponentInChildren<Text>()->GetText();
  }
  ::Test::TestWorld world;
};

TEST_F(OnScreenKeyboardTest, TypingEditingAndConfirmingASingleLineField) {
  auto k = OnScreenKeyboard::Open("lv", "type a command");
  EXPECT_EQ(k->Status(), KeyboardStatus::Visible);
  EXPECT_EQ(OnScreenKeyboard::Current(), k);
  EXPECT_EQ(Shown(), "lv_");
  Type(" 12");
  EXPECT_EQ(k->GetText(), "lv 12");
  Press(Key::Backspace);
  EXPECT_EQ(k->GetText(), "lv 1");
  Type("\x07\t");  // control characters are not text
  EXPECT_EQ(k->GetText(), "lv 1");
  Type("ヘルプ");
  Press(Key::Backspace);  // one character, not one byte
  EXPECT_EQ(k->GetText(), "lv 1ヘル");
  Press(Key::Enter);
  EXPECT_EQ(k->Status(), KeyboardStatus::Done);
  EXPECT_FALSE(k->Active());
  EXPECT_EQ(OnScreenKeyboard::Current(), nullptr);
  EXPECT_EQ(Shown(), "<hidden>");
  Type("x");  // closed: no more input
  EXPECT_EQ(k->GetText(), "lv 1ヘル");
}

TEST_F(OnScreenKeyboardTest, MultiLineEnterAddsALineBreakAndEscapeCancels) {
  auto k = OnScreenKeyboard::Open("", "コマンドを打って改行で実行。", true);
  EXPECT_EQ(Shown(), "コマンドを打って改行で実行。");
  Type("help");
  Press(Key::Enter);
  EXPECT_EQ(k->GetText(), "help\n");
  EXPECT_EQ(k->Status(), KeyboardStatus::Visible);
  // The program answers by setting the text; the field shows it.
  k->SetText("reply");
  EXPECT_EQ(Shown(), "reply_");
  Press(Key::Escape);
  EXPECT_EQ(k->Status(), KeyboardStatus::Canceled);
}

TEST_F(OnScreenKeyboardTest, PressOutsideTheFieldLosesFocusButOnItDoesNot) {
  auto k = OnScreenKeyboard::Open("abc");
  world.Step(1);
  EXPECT_TRUE(EventSystem::Current().IsPointerOver({540, 50}));  // the field catches the pointer
  Input::FeedPointerDown({540, 50});
  world.Step(1);
  Input::FeedPointerUp({540, 50});
  world.Step(1);
  EXPECT_EQ(k->Status(), KeyboardStatus::Visible);
  Input::FeedPointerDown({540, 1500});
  world.Step(1);
  EXPECT_EQ(k->Status(), KeyboardStatus::LostFocus);
  EXPECT_EQ(Shown(), "<hidden>");
}

TEST_F(OnScreenKeyboardTest, OpeningAnotherFieldOrDeactivatingLosesFocusAndReactivatingReopens) {
  auto first = OnScreenKeyboard::Open("one");
  auto second = OnScreenKeyboard::Open("two");
  EXPECT_EQ(first->Status(), KeyboardStatus::LostFocus);
  EXPECT_EQ(OnScreenKeyboard::Current(), second);
  second->SetActive(false);
  EXPECT_EQ(second->Status(), KeyboardStatus::LostFocus);
  first->SetActive(true);
  EXPECT_EQ(OnScreenKeyboard::Current(), first);
  Type("!");
  EXPECT_EQ(first->GetText(), "one!");
  EXPECT_EQ(second->GetText(), "two");
}

}  // namespace
