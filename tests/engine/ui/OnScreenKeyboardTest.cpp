/*
 * Text entry is driven through an OnScreenKeyboard handle, with text and keys fed into Input and
 * taken up in the next world step. Tests compare three views of the same state: the handle's text
 * and status, the static Current() keyboard, and the text drawn by the field that
 * OnScreenKeyboardSystem owns in the world. At most one keyboard is current, and each way of
 * closing it leaves its own status on the handle. Since Current() is static, the fixture closes a
 * keyboard left open before its world goes away.
 */
#include "engine/ui/OnScreenKeyboard.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenKeyboardSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

class OnScreenKeyboardTest : public ::testing::Test {
 protected:
  OnScreenKeyboardTest() { Screen::SetSize(1080, 1920); }
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // Skipping in SetUp rather than in the constructor keeps the test body from running, as
    // GoogleTest skips it after a skip in SetUp.
    GTEST_SKIP() << "on the web the field is an element of the page (no page under Node)";
#endif
  }
  // The body of the destructor runs before the world member is destroyed, so the keyboard is
  // closed while its field's world still exists. Tests that already closed theirs find no current
  // one here.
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
  // A field that was never created and one that is merely inactive both read as hidden. While text
  // is being edited the result ends with the "_" the field draws as its caret, so "lv" reads as
  // "lv_".
  std::string Shown() {
    GameObject* field = world->GetSystem<OnScreenKeyboardSystem>().Field();
    if (!field || !field->ActiveInHierarchy()) return "<hidden>";
    return field->GetComponentInChildren<Text>()->GetText();
  }
  ::Test::TestWorld world;
};

// One field goes through its whole life, each expected text building on the one before: "lv", "lv
// 12", "lv 1", then the Japanese word less its last character. The handle stays readable after
// Enter has closed the field.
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
  // Each of these characters takes three bytes in UTF-8. Removing a single byte would leave a
  // broken sequence at the end of the text.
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

// The third argument of Open makes the field multi-line, which changes Enter from confirming to
// inserting "\n". Escape is then the key that ends the entry.
TEST_F(OnScreenKeyboardTest, MultiLineEnterAddsALineBreakAndEscapeCancels) {
  auto k = OnScreenKeyboard::Open("", "コマンドを打って改行で実行。", true);
  // With no text yet the placeholder is shown, and without the caret mark.
  EXPECT_EQ(Shown(), "コマンドを打って改行で実行。");
  Type("help");
  Press(Key::Enter);
  EXPECT_EQ(k->GetText(), "help\n");
  EXPECT_EQ(k->Status(), KeyboardStatus::Visible);
  // The program answers by setting the text; the field shows it.
  k->SetText("reply");
  // SetText reaches the drawn label without a step in between.
  EXPECT_EQ(Shown(), "reply_");
  Press(Key::Escape);
  EXPECT_EQ(k->Status(), KeyboardStatus::Canceled);
}

TEST_F(OnScreenKeyboardTest, AMultiLineFieldGrowsWithItsTextAndKeepsTheLastLinesPastItsLimit) {
  auto lines = [](int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
  };
  auto k = OnScreenKeyboard::Open("", "", true);
  world.Step(1);
  GameObject* field = world->GetSystem<OnScreenKeyboardSystem>().Field();
  ASSERT_NE(field, nullptr);
  auto& panel = RectTransform::Of(field->transform().GetChild(0)->gameObject());
  auto* label = field->GetComponentInChildren<Text>();
  auto top = [&] { return panel.WorldCorners()[1].y; };
  // Measures from the bottom of the label's rectangle up by the height the text wants. If that
  // lies above the band, some lines would be drawn outside it.
  auto textTop = [&] { return label->rectTransform().WorldCorners()[0].y + label->PreferredSize().y; };
  // Height of the band for an empty text, taken after a step has laid it out; the last check
  // compares against it.
  const float small = top();

  // Lines of a help list: the band rises so that every line lies on it.
  k->SetText(lines(12));
  world.Step(1);
  EXPECT_GT(top(), small);
  EXPECT_LE(textTop(), top());
  EXPECT_EQ(Shown(), lines(12) + "_");

  // Far more than a screen: the band stops at 70 % of the screen, showing the last lines that
  // fit (within a line of the limit: 44 px text).
  k->SetText(lines(200));
  world.Step(1);
  EXPECT_LE(top(), 0.7f * 1920);
  // The limit is 0.7 * 1920 = 1344 and the band must end between 1256 and 1344. Whole lines rarely
  // fill the limit exactly, hence the margin of 88, twice the text size.
  EXPECT_GT(top(), 0.7f * 1920 - 88);
  EXPECT_LE(textTop(), top());
  const std::string shown = Shown();
  EXPECT_TRUE(shown.ends_with("\nline 200_")) << shown;
  EXPECT_FALSE(shown.starts_with("line 1\n")) << shown;

  k->SetText("short");
  world.Step(1);
  // The height follows the text down again, so the band does not keep the largest size it once
  // had.
  EXPECT_FLOAT_EQ(top(), small);
}

// The field lies along the bottom of the screen, so y = 50 is on it and y = 1500 is well above.
// Focus goes with the press itself: the second touch is never released.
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

// Opening a second field takes the focus from the first, and SetActive moves it back. Each handle
// keeps its own text throughout, so "!" lands on "one" and leaves "two" alone.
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
