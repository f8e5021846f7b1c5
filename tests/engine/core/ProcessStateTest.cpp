/*
 * Checks that a single reset undoes changes to process-wide engine state. A table pairs a lambda
 * that alters one piece with a lambda that tells whether the piece reads as fresh; the loop makes
 * the change, confirms that it shows, resets, and asks again. The cases share one process, so each
 * starts from what the reset before it left.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Layers.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// Each piece of process state, changed as a test would change it, is back to what a fresh
// process has after one ResetAll.
TEST(ProcessStateTest, ResetAllPutsEveryPieceBackAsAFreshProcessHasIt) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> isFresh;
  };
  // The defaults are read before the first change, since the lambdas below compare against them
  // and a later read could return an altered value.
  const std::string defaultPrefs = Prefs::FilePath();
  const std::string defaultRoot = Resources::DefaultRoot();
  const std::string defaultIdentifier = Application::Identifier();
  const Case cases[] = {
      {"input",
       [] {
         Input::FeedPointerDown(Vector2(10, 10));
         Input::Sample();
       },
       [] { return !Input::GetMouseButton(0); }},
      {"preferences", [] { Prefs::SetFilePath("elsewhere/prefs.json"); },
       [&] { return Prefs::FilePath() == defaultPrefs; }},
      {"layer names", [] { Layers::Load(nlohmann::ordered_json::parse(R"({"layers": {"7": "Mine"}})")); },
       [] { return Layers::NameToLayer("Mine") == -1 && Layers::NameToLayer("UI") == 5; }},
      {"resources", [] { Resources::SetRoot("no/such/folder"); }, [&] { return Resources::Root() == defaultRoot; }},
      {"application facts", [] { Application::SetIdentifier("com.example.other"); },
       [&] { return Application::Identifier() == defaultIdentifier; }},
      {"screen", [] { Screen::SetSize(100, 200); }, [] { return Screen::Width() == 540 && Screen::Height() == 960; }},
      {"file system hooks", [] { FileSystem::SetPersistentStorageAvailable(false); },
       [] { return FileSystem::PersistentStorageAvailable(); }},
  };
  for (const Case& c : cases) {
    c.change();
    // Without this check, a change that had no effect would pass the check after the reset and
    // prove nothing.
    EXPECT_FALSE(c.isFresh()) << c.what << ": the change did not take";
    ProcessState::ResetAll();
    EXPECT_TRUE(c.isFresh()) << c.what;
  }
}

}  // namespace
}  // namespace Engine
