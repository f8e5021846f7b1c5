// The player's record and the stored preferences under a failing disk: a full disk or an I/O
// error on each write call of a save, on the flush and on the rename, and a read-only folder.
// Every failed save leaves the old file byte for byte, logs one error, leaves no temporary file,
// never renames after a failed flush, and the next save (the disk mended) goes through.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/data/UserData.h"
#include "kit/SaveData.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Fault = std::function<void(::Test::FileFaults::Plan&)>;

struct Target {
  const char* name;
  const char* logged;  // the start of the error a failed save logs
  std::string file;
  std::function<void(int generation)> change;  // changes the values in memory
  std::function<bool()> save;
};

std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(e.path().filename().string());
  return names;
}

class SaveFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Prefs::SetFilePath(dir.File("prefs.json")); }
  void TearDown() override { Engine::Prefs::SetFilePath(dir.File("unused/prefs.json")); }

  std::vector<Target> Targets() {
    return {
        {"the player's record", "IOException", dir.File("velmorant-user"),
         [this](int g) {
           record.coin = 1000 + g;
           record.purchasedGuns.assign(static_cast<std::size_t>(1 + g % 3), 0);
         },
         [this] { return Tavrel::SaveData::SaveToJson(dir.File("velmorant-user"), record); }},
        {"the preferences", "Prefs.Save", dir.File("prefs.json"),
         [](int g) {
           Engine::Prefs::SetInt("generation", g);
           Engine::Prefs::SetString("name", std::string(static_cast<std::size_t>(40 + g), 'n'));
         },
         [] { return Engine::Prefs::Save(); }},
    };
  }

  ::Test::TempFolder dir;
  Game::Data::UserData record;
};

TEST_F(SaveFaultTest, AFailedSaveKeepsTheOldFileLogsAndTheNextSaveGoesThrough) {
  constexpr std::size_t SMALL_WRITES = 16;  // a save then takes several write calls
  for (Target& t : Targets()) {
    SCOPED_TRACE(t.name);
    t.change(0);
    ASSERT_TRUE(t.save());
    // How many write calls one save makes, so that each of them can fail in turn.
    int writeCalls = 0;
    {
      ::Test::FileFaults count;
      count.plan().maxWrite = SMALL_WRITES;
      t.change(1);
      ASSERT_TRUE(t.save());
      writeCalls = count.writeCalls();
    }
    ASSERT_GE(writeCalls, 3);

    struct Case {
      std::string name;
      Fault fault;
      bool flushFails;
    };
    std::vector<Case> cases;
    for (int call = 1; call <= writeCalls; ++call) {
      for (int code : {ENOSPC, EIO}) {
        cases.push_back({std::string(code == ENOSPC ? "a full disk" : "an I/O error") + " on write call " +
                             std::to_string(call) + " of " + std::to_string(writeCalls),
                         [call, code](auto& p) {
                           p.maxWrite = SMALL_WRITES;
                           p.failWriteCall = call;
                           p.writeError = code;
                         },
                         false});
      }
    }
    cases.push_back({"an I/O error on every write", [](auto& p) { p.writeError = EIO; }, false});
    cases.push_back({"a full disk on the flush", [](auto& p) { p.fileFlushError = ENOSPC; }, true});
    cases.push_back({"an I/O error on the flush", [](auto& p) { p.fileFlushError = EIO; }, true});
    cases.push_back({"an I/O error on the rename", [](auto& p) { p.renameError = EIO; }, false});
    cases.push_back({"a read-only folder", [](auto& p) { p.openError = EROFS; }, false});
    cases.push_back({"a folder the game may not write", [](auto& p) { p.openError = EACCES; }, false});

    int generation = 2;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string before = ::Test::TempFolder::Read(t.file);
      ::Test::LogCapture log;
      t.change(generation++);
      {
        ::Test::FileFaults faults;
        c.fault(faults.plan());
        EXPECT_FALSE(t.save());
        if (c.flushFails) EXPECT_EQ(faults.renameCalls(), 0) << "a failed flush is never followed by a rename";
      }
      EXPECT_EQ(::Test::TempFolder::Read(t.file), before) << "the old file is byte for byte as it was";
      EXPECT_TRUE(Temporaries(dir.Path()).empty());
      EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
      EXPECT_TRUE(log.Contains(t.logged));
      EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);

      // The disk mended: the values in memory are still good and the next save writes them.
      ASSERT_TRUE(t.save());
      EXPECT_NE(::Test::TempFolder::Read(t.file), before);
    }
    // What the last save wrote reads back.
    if (t.file == dir.File("prefs.json")) {
      Engine::Prefs::Reload();
      EXPECT_EQ(Engine::Prefs::GetInt("generation"), generation - 1);
    } else {
      auto loaded = Tavrel::SaveData::LoadFromJson<Game::Data::UserData>(t.file);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->coin, 1000 + generation - 1);
    }
  }
}

}  // namespace
