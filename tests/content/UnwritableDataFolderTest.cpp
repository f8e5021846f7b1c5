// The whole game over a data folder that refuses every write (read-only, full, forbidden), at a
// first start and at a later one: the levels load and are played with what the game holds in
// memory, the player is told once that progress cannot be saved, the files already there stay
// as they were, and once the folder takes writes again the record and the test group are saved
// within a few seconds, holding the progress of the run.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/ProcessState.h"
#include "engine/platform/PendingSaves.h"
#include "game/bot/AutoPlayer.h"
#include "kit/SaveRetrier.h"
#include "tests/support/BotGame.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int FRAMES_PER_LEVEL = 60 * 90;

struct Folder {
  const char* name;
  ::Test::FileFaults::Plan plan;
};

::Test::FileFaults::Plan ReadOnly() {
  ::Test::FileFaults::Plan p;
  p.openError = EROFS;
  return p;
}
::Test::FileFaults::Plan Full() {
  ::Test::FileFaults::Plan p;
  p.writeError = ENOSPC;
  return p;
}
::Test::FileFaults::Plan Forbidden() {
  ::Test::FileFaults::Plan p;
  p.openError = EACCES;
  return p;
}

const Folder FOLDERS[] = {{"read-only", ReadOnly()}, {"full", Full()}, {"forbidden", Forbidden()}};

nlohmann::json Record(const ::Test::TempFolder& folder, const char* file) {
  return nlohmann::json::parse(::Test::TempFolder::Read(folder.File(file)), nullptr, false);
}

int Lines(const ::Test::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& entry : log.Entries()) n += entry.message == text;
  return n;
}

// A start that plays `levels` levels with every write refused, then mends the folder.
void PlayRefusedThenMended(const ::Test::TempFolder& folder, const Folder& kind, int levels, bool laterStart) {
  SCOPED_TRACE(std::string(kind.name) + (laterStart ? ", later start" : ", first start"));
  Engine::ProcessState::ResetAll();  // a new process
  const std::string userBefore = ::Test::TempFolder::Read(folder.File("velmorant-user"));
  const std::string abBefore = ::Test::TempFolder::Read(folder.File("velmorant-abtest"));
  ::Test::LogCapture log;
  auto faults = std::make_unique<::Test::FileFaults>();
  faults->plan() = kind.plan;
  ::Test::BotGame game(folder.Path(), 5);
  int levelNow = 0;
  {
    ASSERT_TRUE(game.PlayLevels(levels, (levels + 1) * FRAMES_PER_LEVEL)) << "the levels did not go on";
    const Game::AutoPlayer::Counts& counts = game.player->GetCounts();
    EXPECT_EQ(counts.played, levels);
    EXPECT_EQ(counts.stuck, 0);
    levelNow = game.manager->CurrentLevelNumber();
    EXPECT_EQ(::Test::TempFolder::Read(folder.File("velmorant-user")), userBefore) << "a refused save changed a file";
    EXPECT_EQ(::Test::TempFolder::Read(folder.File("velmorant-abtest")), abBefore);
    if (!laterStart || counts.cleared > 0) {
      EXPECT_EQ(Lines(log, "SaveFailureNotice: the player is told that progress cannot be saved"), 1)
          << "the player is told once";
      EXPECT_GT(Engine::PendingSaves::Count(), 0);
    }
  }
  faults.reset();
  // The folder takes writes again: within a retry's interval the saves are written.
  for (int frame = 0; frame < 60 * (Tavrel::SaveRetrier::RETRY_SECONDS + 1) && Engine::PendingSaves::Count() > 0;
       ++frame)
    game.world.Step();
  EXPECT_EQ(Engine::PendingSaves::Count(), 0);
  const nlohmann::json user = Record(folder, "velmorant-user");
  ASSERT_TRUE(user.is_object()) << "the record was not saved once the folder could be written";
  EXPECT_EQ(user.value("levelCompleteCount", -1), game.manager->CurrentLevelNumber());
  EXPECT_GE(game.manager->CurrentLevelNumber(), levelNow);
  const nlohmann::json ab = Record(folder, "velmorant-abtest");
  ASSERT_TRUE(ab.is_object()) << "the test group was not saved";
  EXPECT_EQ(ab["testGroupValues"].size(), 8u);
  EXPECT_TRUE(log.Contains("is saved again"));
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Assert), 0);
}

TEST(UnwritableDataFolder, TheGamePlaysOnAndSavesOnceTheFolderTakesWritesAgain) {
  for (const Folder& kind : FOLDERS) {
    ::Test::TempFolder folder;
    PlayRefusedThenMended(folder, kind, 2, false);
    // A later start: the saves of the first are there, every write is refused again.
    const int saved = Record(folder, "velmorant-user").value("levelCompleteCount", -1);
    ASSERT_GE(saved, 0);
    PlayRefusedThenMended(folder, kind, 2, true);
    EXPECT_GE(Record(folder, "velmorant-user").value("levelCompleteCount", -1), saved)
        << kind.name << ": the later start lost progress";
  }
}

}  // namespace
