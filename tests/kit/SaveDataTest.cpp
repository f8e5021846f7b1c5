#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/platform/PendingSaves.h"
#include "kit/SaveData.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Tavrel::SaveData;

// A record like the game's: one integer and a list.
struct Record {
  // The defaults are not zero or empty, so a test can tell a new record from one that was merely
  // cleared.
  int value = 7;
  std::vector<int> list{0};
  // ordered_json writes keys in the order given here, which the tests rely on when they compare
  // whole files as text.
  nlohmann::ordered_json ToJson() const { return {{"value", value}, {"list", list}}; }
  // Returns nothing for a wrong shape and explains it through `error`, which may be null. A key
  // that is absent is no failure: the field keeps its default.
  static std::optional<Record> FromJson(const nlohmann::ordered_json& json, std::string* error) {
    Record r;
    if (!json.is_object()) {
      if (error) *error = "not an object";
      return std::nullopt;
    }
    if (auto it = json.find("value"); it != json.end()) {
      if (!it->is_number_integer()) {
        if (error) *error = "\"value\" is not an integer";
        return std::nullopt;
      }
      r.value = it->get<int>();
    }
    if (auto it = json.find("list"); it != json.end()) r.list = it->get<std::vector<int>>();
    return r;
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when the function returns.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Names of the temporary files in `folder`.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(e.path().filename().string());
  return names;
}

TEST(SaveDataTest, SavesCompactJsonAndReadsItBack) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  Record r;
  r.value = -3;
  r.list = {0, 2};
  EXPECT_TRUE(SaveData::SaveToJson(path, r));
  EXPECT_EQ(ReadAll(path), R"({"value":-3,"list":[0,2]})");
  Record back;
  EXPECT_TRUE(SaveData::LoadOrCreateFromJson(path, back));
  EXPECT_EQ(back.value, -3);
  EXPECT_EQ(back.list, (std::vector<int>{0, 2}));
}

TEST(SaveDataTest, AMissingFileIsLoggedAndGivesANewRecord) {
  ::Test::TempFolder folder;
  ::Test::LogCapture log;
  const std::string path = folder.File("record");
  Record r;
  // A value that is neither the default nor in a file: the 7 below proves that the record was
  // replaced and not left as it was.
  r.value = 99;
  EXPECT_FALSE(SaveData::LoadOrCreateFromJson(path, r));
  EXPECT_EQ(r.value, 7);
  ASSERT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_EQ(log.Entries()[0].message, path + "が存在しません");
}

TEST(SaveDataTest, AMissingFolderSkipsTheSaveSilently) {
  ::Test::TempFolder folder;
  ::Test::LogCapture log;
  EXPECT_FALSE(SaveData::SaveToJson(folder.File("no/such/record"), Record()));
  // Looks for the topmost missing folder, so even a partly created path would be noticed.
  EXPECT_FALSE(std::filesystem::exists(folder.File("no")));
  EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveDataTest, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed) {
  // Most of these fail in the JSON parser. "[1,2]" and the quoted 7 are valid JSON and are refused
  // by Record::FromJson instead, but both kinds must end as Corrupt and be kept aside in the same
  // way.
  const char* contents[] = {"", "{\"value\":", "not json", "[1,2]", "{\"value\":\"7\"}", "\xEF\xBB\xBF{", "   "};
  for (const char* bytes : contents) {
    SCOPED_TRACE(bytes);
    ::Test::TempFolder folder;
    ::Test::LogCapture log;
    const std::string path = folder.File("record");
    WriteAll(path, bytes);
    SaveData::LoadStatus status;
    EXPECT_FALSE(SaveData::Load<Record>(path, status).has_value());
    EXPECT_EQ(status, SaveData::LoadStatus::Corrupt);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The copy must match byte for byte, so that nothing of the player's data is lost by setting
    // it aside.
    EXPECT_EQ(ReadAll(path + ".corrupt"), bytes);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(path + ".corrupt"));
  }
}

// A save that fails is written again once the folder takes it: the newest content wins, the
// failure is logged once however many saves fail, and what was there stays until then.
TEST(SaveDataTest, AFailedSaveIsKeptAndWrittenAgainOnceItCanBe) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  ASSERT_TRUE(SaveData::SaveToJson(path, Record{1, {0}}));
  ::Test::LogCapture log;
  {
    ::Test::FileFaults faults;
    faults.plan().writeError = ENOSPC;
    EXPECT_FALSE(SaveData::SaveToJson(path, Record{2, {0}}));
    EXPECT_FALSE(SaveData::SaveToJson(path, Record{3, {0}}));
    EXPECT_EQ(Engine::PendingSaves::RetryAll(), 1);
    EXPECT_EQ(ReadAll(path), R"({"value":1,"list":[0]})");
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << "one line while the disk stays full";
  EXPECT_EQ(Engine::PendingSaves::RetryAll(), 0);
  EXPECT_EQ(ReadAll(path), R"({"value":3,"list":[0]})");
  EXPECT_TRUE(log.Contains("is saved again"));
  EXPECT_TRUE(Engine::PendingSaves::NoticeDue());
  // A folder that is gone: kept too, and written once it is back.
  EXPECT_FALSE(SaveData::SaveToJson(folder.File("later/record"), Record{4, {0}}));
  std::filesystem::create_directory(folder.File("later"));
  EXPECT_EQ(Engine::PendingSaves::RetryAll(), 0);
  EXPECT_EQ(ReadAll(folder.File("later/record")), R"({"value":4,"list":[0]})");
}

// A file that cannot even be reached at load (here a link to itself: the system cannot tell
// whether a record is there, as in a folder that may not be entered) is not replaced while it
// cannot be reached, and is moved aside before the first save that can write over it.
TEST(SaveDataTest, AFileThatCannotBeReachedIsKeptBeforeTheFirstSaveOverIt) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  std::filesystem::create_symlink("record", path);
  ::Test::LogCapture log;
  SaveData::LoadStatus status;
  EXPECT_FALSE(SaveData::Load<Record>(path, status).has_value());
  EXPECT_EQ(status, SaveData::LoadStatus::Corrupt);
  EXPECT_FALSE(SaveData::SaveToJson(path, Record{2, {0}}));
  EXPECT_TRUE(std::filesystem::is_symlink(path)) << "replaced while it could not be reached";
  // It can be reached again, holding the player's older record.
  std::filesystem::remove(path);
  WriteAll(path, R"({"value":1,"list":[0]})");
  EXPECT_EQ(Engine::PendingSaves::RetryAll(), 0);
  EXPECT_EQ(ReadAll(path), R"({"value":2,"list":[0]})");
  EXPECT_EQ(ReadAll(path + ".corrupt"), R"({"value":1,"list":[0]})") << "what it held was lost";
}

TEST(SaveDataTest, AFailedFolderFlushAfterTheRenameIsAWarningNotAFailedSave) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  ASSERT_TRUE(SaveData::SaveToJson(path, Record()));
  ::Test::LogCapture log;
  Record r;
  r.value = 12;
  {
    ::Test::FileFaults faults;
    // The flush of the folder comes after the rename, so the save has already taken effect and
    // returns true. The inner scope limits the fault to this one save.
    faults.plan().folderFlushError = EIO;
    EXPECT_TRUE(SaveData::SaveToJson(path, r)) << "the new content is in place";
  }
  EXPECT_EQ(ReadAll(path), SaveData::ToText(r.ToJson()));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  ASSERT_EQ(log.Count(Engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("power loss"));

  // A failure before the rename stays a failed save that keeps the old file.
  log.Clear();
  Record other;
  other.value = 13;
  {
    ::Test::FileFaults faults;
    // The flush of the temporary file comes before the rename, so failing here must leave the
    // target alone: it still holds 12 and not 13.
    faults.plan().fileFlushError = EIO;
    EXPECT_FALSE(SaveData::SaveToJson(path, other));
  }
  EXPECT_EQ(ReadAll(path), SaveData::ToText(r.ToJson()));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("IOException"));
}

TEST(SaveDataTest, LeftoversNamedAfterThisProcessNeverBlockASave) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  // Takes up 256 names that carry this process's own id, as an earlier process with the same id
  // could have left them. A save that picks its temporary name from the id and a counter would
  // otherwise meet a file that exists.
  for (int n = 0; n < 256; ++n)
    WriteAll(folder.File(".record.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)), "x");
  ::Test::LogCapture log;
  Record r;
  for (int i = 0; i < 8; ++i) {
    r.value = i;
    EXPECT_TRUE(SaveData::SaveToJson(path, r)) << i;
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(ReadAll(path), SaveData::ToText(r.ToJson()));
  EXPECT_TRUE(Temporaries(folder.Path()).empty()) << "cleared by the first save";
}

TEST(SaveDataTest, AnOlderCorruptCopyIsNeverReplaced) {
  ::Test::TempFolder folder;
  ::Test::LogCapture log;
  const std::string path = folder.File("record");
  WriteAll(path, "first bad");
  Record r;
  EXPECT_FALSE(SaveData::LoadOrCreateFromJson(path, r));
  // The first load moved the bad file away, so this creates a new one at the same path. Its copy
  // has to take the next free name, ".corrupt.2".
  WriteAll(path, "second bad");
  EXPECT_FALSE(SaveData::LoadOrCreateFromJson(path, r));
  EXPECT_EQ(ReadAll(path + ".corrupt"), "first bad");
  EXPECT_EQ(ReadAll(path + ".corrupt.2"), "second bad");
  // A save afterwards writes a fresh file beside the kept copies.
  EXPECT_TRUE(SaveData::SaveToJson(path, r));
  // The failed load reset `r` to defaults, and those are what the save writes.
  EXPECT_EQ(ReadAll(path), R"({"value":7,"list":[0]})");
}

#if !defined(__EMSCRIPTEN__)
// A child process saves two records in turn as fast as it can; the parent kills it with SIGKILL
// at random moments. Every time, the file must hold one whole record or the other.
TEST(SaveDataTest, ASaveKilledHalfWayLeavesTheOldOrTheNewFile) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  Record small;
  small.value = 1;
  Record large;
  large.value = 2;
  // 20,000 entries of seven characters each make about 140 KB of text.
  large.list.assign(20000, 123456);  // big enough that a write spans many system calls
  const std::string smallText = SaveData::ToText(small.ToJson());
  const std::string largeText = SaveData::ToText(large.ToJson());
  // Puts a whole record in place first, so the check holds even if the child is killed before its
  // first save ends.
  ASSERT_TRUE(SaveData::SaveToJson(path, small));

  // A fixed seed repeats the same delays on each run, though where a kill lands in the save still
  // depends on scheduling.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicros(200, 6000);
  int sawSmall = 0, sawLarge = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end, so the child never returns into the test framework; only the signal
      // stops it.
      for (int i = 0;; ++i) SaveData::SaveText(path, (i % 2) ? smallText : largeText);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    // Waits until the child is gone, so nothing can change the file while it is being read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string now = ReadAll(path);
    // The only two acceptable contents are the full texts; a mixture or a cut-off file matches
    // neither.
    ASSERT_TRUE(now == smallText || now == largeText) << "round " << round << ": " << now.size() << " bytes";
    (now == smallText ? sawSmall : sawLarge)++;
  }
  EXPECT_GT(sawSmall + sawLarge, 0);
}

// Saves cut short by a kill, again and again: on their own each would leave its temporary file.
// The next load or save of the file clears them, so they never pile up beside it.
TEST(SaveDataTest, TemporariesOfKilledSavesAreClearedByTheNextLoadOrSave) {
  ::Test::TempFolder folder;
  const std::string path = folder.File("record");
  Record large;
  large.list.assign(20000, 654321);
  const std::string largeText = SaveData::ToText(large.ToJson());
  const std::string oldText = SaveData::ToText(Record().ToJson());
  std::mt19937 random(777);
  std::uniform_int_distribution<int> delayMicros(200, 4000);
  // Even rounds end the child inside the write of its temporary file (the file size limit's
  // signal), odd ones with SIGKILL at a random moment.
  auto killOneSave = [&](int round) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The text is about 140 KB against a limit of 4,096 bytes, so an even round is certain to
      // stop in the temporary file and leave it behind. An odd round may be stopped anywhere, even
      // between two saves, and may leave none.
      if (round % 2 == 0) {
        rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        SaveData::SaveText(path, largeText);
        ::_exit(4);  // not killed
      }
      for (;;) SaveData::SaveText(path, largeText);
    }
    if (round % 2 == 1) {
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An even round that exits with 3 or 4 was not signalled, so it returns false and fails the
    // caller's ASSERT.
    return WIFSIGNALED(status);
  };

  for (const bool byLoad : {true, false}) {
    SCOPED_TRACE(byLoad ? "cleared by a load" : "cleared by a save");
    ::Test::LogCapture log;
    // Starts each pass from the old text, since a child in an odd round of the previous pass may
    // have completed a save.
    ASSERT_TRUE(SaveData::SaveText(path, oldText));
    // Rounds run from 0 to 20; 20 is even, which guarantees a leftover for the load or save below
    // to clear.
    for (int round = 0; round <= 20; ++round) {  // ends on a kill inside the write
      ASSERT_TRUE(killOneSave(round)) << "round " << round;
      EXPECT_LE(Temporaries(folder.Path()).size(), 1u) << "round " << round << ": each save clears the ones before";
      const std::string now = ReadAll(path);
      ASSERT_TRUE(now == oldText || now == largeText) << "round " << round;
    }
    ASSERT_FALSE(Temporaries(folder.Path()).empty()) << "the last kill left its temporary file";
    // The load must also succeed: clearing the leftovers may not touch the record itself.
    if (byLoad)
      EXPECT_TRUE(SaveData::LoadFromJson<Record>(path).has_value());
    else
      EXPECT_TRUE(SaveData::SaveToJson(path, Record()));
    EXPECT_TRUE(Temporaries(folder.Path()).empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  }
}
#endif

}  // namespace
