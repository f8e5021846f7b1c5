/*
 * Drives the debug console through its whole loop on a simulated world: a line is typed into the
 * on-screen keyboard or handed to ExecuteLine, split at spaces, matched to a command by its first
 * word, and the command's reply goes back into the keyboard's field. As that field serves both
 * input and output, several tests check that a reply is never run as a command. RecordCommand
 * notes the arguments of each call in a static list, which the fixture clears before every test.
 * The screen size and the current keyboard are global too, so the fixture sets or closes them
 * around each test. Release builds leave all of this out.
 */
#include <gtest/gtest.h>

#if !VELMORANT_RELEASE
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "kit/commanddebug/CommandManager.h"
#include "kit/commanddebug/HelpCommand.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::CommandDebug::Command;
using Tavrel::CommandDebug::CommandManager;
using Tavrel::CommandDebug::HelpCommand;

// Records every call and replies with the number of arguments it got.
struct Calls {
  // The console creates its commands itself from the type given to AddCommand, so a test holds no
  // instance to ask. The calls are therefore kept in one static list for all instances.
  static std::vector<std::vector<std::string>>& Of() {
    static std::vector<std::vector<std::string>> calls;
    return calls;
  }
};

class RecordCommand final : public Command {
 public:
  std::string name() const override { return "rec"; }
  std::string shortDescription() const override { return "rec {words} : records"; }
  void Execute(const std::vector<std::string>& args) override {
    Calls::Of().push_back(args);
    Output("got " + std::to_string(args.size()));
  }
};

// A second command with the same keyword, to show that the first registration wins.
class ShadowCommand final : public Command {
 public:
  std::string name() const override { return "rec"; }
  std::string shortDescription() const override { return "rec (shadow)"; }
  void Execute(const std::vector<std::string>&) override { Output("shadow"); }
};

// The fixture gives each test a fresh world with an image for the console to sit on.
class CommandConsoleTest : public ::testing::Test {
 protected:
  CommandConsoleTest() {
    Engine::Screen::SetSize(1080, 1920);
    Calls::Of().clear();
    auto& object = world->CreateGameObject("Console Button");
    graphic = &object.AddComponent<Engine::Image>();
    // Raycasts are off at first, so the test of Init can see that it switches them on.
    graphic->SetRaycastTarget(false);
  }
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // GTEST_SKIP returns from the function it stands in, which a constructor doesn't allow. In
    // SetUp it also keeps the test's body from running.
    GTEST_SKIP() << "on the web the keyboard field is an element of the page (no page under Node)";
#endif
  }
  // A keyboard left open would still be the current one in the next test. The destructor's body
  // runs before the members are destroyed, so the world still exists while the keyboard closes.
  ~CommandConsoleTest() override {
    if (auto k = Engine::OnScreenKeyboard::Current()) k->Close(Engine::KeyboardStatus::Canceled);
    Engine::Screen::SetSize(540, 960);
  }
  // Fed input takes effect in a frame, so each feed is followed by one step.
  void Type(const std::string& text) {
    Engine::Input::FeedText(text);
    world.Step(1);
  }
  void Enter() {
    Engine::Input::FeedKey(Engine::Key::Enter);
    world.Step(1);
  }
  // A closed keyboard gives a text of its own, so it can't be mistaken for an open but empty
  // field.
  std::string FieldText() const {
    auto k = Engine::OnScreenKeyboard::Current();
    return k ? k->GetText() : "<closed>";
  }

  ::Test::TestWorld world;
  Engine::Image* graphic;
};

TEST_F(CommandConsoleTest, SplitsAtRunsOfSpaces) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"help", {"help"}}, {"  help  ", {"help"}}, {"l   3  x", {"l", "3", "x"}},
      {"c\t5", {"c\t5"}},  // only spaces separate
      {"", {}},           {"    ", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(CommandManager::Split(line), words) << "'" << line << "'";
}

TEST_F(CommandConsoleTest, OneConsolePerGraphicWithHelpFirst) {
  CommandManager& console = CommandManager::Init(*graphic).AddCommand<RecordCommand>();
  EXPECT_TRUE(graphic->RaycastTarget());
  EXPECT_EQ(console.Keyboard().PlaceHolder, "コマンドを打って改行で実行。詳しくはhelpコマンド。");
  // A second Init on the same graphic returns the existing console, so this command joins the
  // first two and makes three.
  CommandManager& again = CommandManager::Init(*graphic).AddCommand<ShadowCommand>();
  EXPECT_EQ(&again, &console);
  ASSERT_EQ(console.commands().size(), 3u);
  EXPECT_EQ(console.commands()[0]->name(), "help");

  // The cast relies on the check above that the first command is the help. Its text lists the
  // commands in the order they were added, even the second "rec", which can't be reached by
  // typing.
  const auto* help = static_cast<HelpCommand*>(console.commands()[0].get());
  EXPECT_EQ(help->HelpText(), "コマンドを打って改行で実行\nhelp: ヘルプを表示\nrec {words} : records\nrec (shadow)");

  console.ExecuteLine("rec");
  EXPECT_EQ(console.Keyboard().LastOutput(), "got 0");  // the first "rec" wins
}

TEST_F(CommandConsoleTest, MatchesTheFirstWordExactlyAndPassesTheRest) {
  ::Test::LogCapture log;
  CommandManager& console = CommandManager::Init(*graphic).AddCommand<RecordCommand>();
  console.ExecuteLine("  rec a  b ");
  ASSERT_EQ(Calls::Of().size(), 1u);
  EXPECT_EQ(Calls::Of()[0], (std::vector<std::string>{"a", "b"}));

  console.ExecuteLine("   help   ");
  // rfind with position 0 looks only at the start, so this asks whether the reply begins with the
  // title.
  EXPECT_EQ(console.Keyboard().LastOutput().rfind(HelpCommand::TITLE, 0), 0u);

  // The help's reply has opened the keyboard. It is closed here so that the last check shows that
  // unknown commands don't open it.
  console.Keyboard().Close();
  // Wrong case, a mere beginning and a longer word must all miss. The warning quotes the whole
  // line, not just its first word.
  for (const std::string line : {"Help", "REC a", "re", "recx"}) console.ExecuteLine(line);
  EXPECT_EQ(Calls::Of().size(), 1u);
  EXPECT_TRUE(log.Contains("Unknown command: Help"));
  EXPECT_TRUE(log.Contains("Unknown command: REC a"));
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 4);
  EXPECT_EQ(Engine::OnScreenKeyboard::Current(), nullptr);  // an unknown command shows nothing
}

TEST_F(CommandConsoleTest, TypedLinesRunAndAReplyIsNeverTakenAsInput) {
  CommandManager& console = CommandManager::Init(*graphic).AddCommand<RecordCommand>();
  ::Test::LogCapture log;
  console.OnPointerClick({});
  ASSERT_NE(Engine::OnScreenKeyboard::Current(), nullptr);
  EXPECT_TRUE(Engine::OnScreenKeyboard::Current()->Multiline());
  EXPECT_EQ(Engine::OnScreenKeyboard::Current()->Placeholder(), CommandManager::PLACE_HOLDER);

  Type("rec one");
  EXPECT_TRUE(Calls::Of().empty());  // still typing
  Enter();
  ASSERT_EQ(Calls::Of().size(), 1u);
  EXPECT_EQ(Calls::Of()[0], std::vector<std::string>{"one"});
  world.Step(1);
  EXPECT_EQ(FieldText(), "got 1");

  // The field still holds "got 1". Run as a command it would log a warning about an unknown "got",
  // so the count of zero proves it was never tried.
  Enter();  // confirming the reply unchanged
  world.Step(2);
  EXPECT_EQ(Calls::Of().size(), 1u);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);  // not even tried as a command

  Type("rec two three");  // typed after the reply
  Enter();
  ASSERT_EQ(Calls::Of().size(), 2u);
  EXPECT_EQ(Calls::Of()[1], (std::vector<std::string>{"two", "three"}));

  Type("   ");
  Enter();  // a blank line
  EXPECT_EQ(Calls::Of().size(), 2u);

  // Run directly while the keyboard is open, this is the third recorded call and replaces the text
  // in the field. The typed "rec five" is then the fourth, at index 3.
  console.ExecuteLine("rec four");
  ASSERT_EQ(FieldText(), "got 1");
  Type("rec five");  // typed while the reply is shown: the reply gives way, nothing glued to it
  EXPECT_EQ(FieldText(), "rec five");
  Enter();
  ASSERT_EQ(Calls::Of().size(), 4u);
  EXPECT_EQ(Calls::Of()[3], std::vector<std::string>{"five"});

  // Escape cancels the keyboard, and the console must then forget both the keyboard and its last
  // reply.
  Engine::Input::FeedKey(Engine::Key::Escape);
  world.Step(2);
  EXPECT_EQ(console.Keyboard().Keyboard(), nullptr);
  EXPECT_EQ(console.Keyboard().LastOutput(), "");
}

TEST_F(CommandConsoleTest, AReplyOpensTheKeyboardWhenItIsClosed) {
  CommandManager& console = CommandManager::Init(*graphic).AddCommand<RecordCommand>();
  ::Test::LogCapture log;
  console.ExecuteLine("rec x");
  EXPECT_EQ(FieldText(), "got 1");
  EXPECT_TRUE(log.Contains("got 1"));
  // These steps give the console the chance to pick up its own reply as a typed line, which it
  // must not do.
  world.Step(2);
  EXPECT_EQ(Calls::Of().size(), 1u);  // the reply it opened with is not input
}

TEST_F(CommandConsoleTest, AConfirmedFieldTakesItsLineAndOpensAgainWithTheReply) {
  CommandManager& console = CommandManager::Init(*graphic).AddCommand<RecordCommand>();
  console.OnPointerClick({});
  Type("rec a b c");
  Engine::OnScreenKeyboard::Current()->Close(Engine::KeyboardStatus::Done);  // the phone's "done" key
  world.Step(1);
  ASSERT_EQ(Calls::Of().size(), 1u);
  // The command runs at once, but the keyboard comes back only after a pause: still closed after
  // about 0.3 seconds, open again after about 0.6.
  world.StepSeconds(0.3);
  EXPECT_EQ(Engine::OnScreenKeyboard::Current(), nullptr);
  world.StepSeconds(0.3);
  ASSERT_NE(Engine::OnScreenKeyboard::Current(), nullptr);
  EXPECT_EQ(FieldText(), "got 3");
  EXPECT_EQ(Engine::OnScreenKeyboard::Current()->Status(), Engine::KeyboardStatus::Visible);
  world.Step(2);
  EXPECT_EQ(Calls::Of().size(), 1u);
}

TEST_F(CommandConsoleTest, ACommandWithoutAManagerFindsTheConsoleInTheScene) {
  CommandManager& console = CommandManager::Init(*graphic);
  // This command is created by hand, so no console has been attached to it. Its Output has to find
  // the one in the scene, which must exist by then.
  RecordCommand loose;
  loose.Execute({});
  EXPECT_EQ(console.Keyboard().LastOutput(), "got 0");
}

}  // namespace
#endif
