/*
 * Drives the process-wide Prefs store against real files in a temporary folder, with Reload
 * standing in for a restart of the program. The fixture points the store at a fresh prefs.json,
 * and the tests change values, save, reload and compare both what the getters return and what lies
 * on disk. Later tests make the storage fail through a blocked folder, a looping link, leftover
 * files and injected flush errors, and count what is logged. The last test forks a writer, kills
 * it at varied moments and checks that the file is one complete version.
 */
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/PendingSaves.h"
#include "engine/platform/Prefs.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::Prefs;

// Prefs is static, so its path and values outlive a test. Each test gets its own folder, and the
// store is pointed at a file there before the body runs.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = dir.File("prefs.json");
    Prefs::SetFilePath(file);
  }
  // Moves the store off this test's file, to a path in a subfolder that the tests don't create.
  void TearDown() override { Prefs::SetFilePath(dir.File("unused/prefs.json")); }
  ::Test::TempFolder dir;
  std::string file;
};

TEST_F(PrefsTest, AbsentKeysReadAsTheirDefaults) {
  EXPECT_FALSE(Prefs::HasKey("Velmorant.Gdpr.Accepted"));
  EXPECT_EQ(Prefs::GetInt("Velmorant.Gdpr.Accepted"), 0);
  EXPECT_EQ(Prefs::GetInt("a", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("a", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("a", "none"), "none");
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing to save writes nothing";
}

// Reload makes the getters answer from the file, so the checks after it prove what was written and
// not what was held in memory.
TEST_F(PrefsTest, SavedValuesSurviveARestart) {
  const std::string oddKey = "キー \"with\" quotes\nand a line break";
  Prefs::SetInt("Velmorant.Gdpr.Accepted", 1);
  Prefs::SetInt("min", INT_MIN);
  Prefs::SetInt("max", INT_MAX);
  Prefs::SetFloat("tenth", 0.1f);
  // A value this small would turn into 0 if floats were written with a fixed number of decimals.
  Prefs::SetFloat("tiny", 1e-30f);
  // The explicit length carries the value past its embedded zero byte: 9 bytes of UTF-8, the zero
  // and three letters make 13. Built from the bare literal, the string would end at the zero.
  Prefs::SetString(oddKey, std::string("日本語\0zero", 13));
  Prefs::SetString("empty", "");
  ASSERT_TRUE(Prefs::Save());

  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("Velmorant.Gdpr.Accepted"), 1);
  EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::GetFloat("tenth"), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(Prefs::GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(Prefs::GetString(oddKey), std::string("日本語\0zero", 13));
  // A stored empty string is a value, so it must not be taken for an absent key and replaced by
  // the default.
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "default"), "");
}

TEST_F(PrefsTest, OnlySavedChangesSurviveAndDeletionsPersist) {
  Prefs::SetInt("kept", 1);
  Prefs::SetInt("deleted", 2);
  Prefs::SetInt("other", 3);
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("deleted");
  Prefs::SetInt("unsaved", 4);
  // Reload drops both unsaved changes, the deletion and the new key, and goes back to the last
  // saved file.
  Prefs::Reload();
  EXPECT_TRUE(Prefs::HasKey("deleted")) << "the deletion was never saved";
  EXPECT_FALSE(Prefs::HasKey("unsaved"));

  Prefs::DeleteKey("deleted");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("deleted"));
  EXPECT_EQ(Prefs::GetInt("kept"), 1);

  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("kept"));
  EXPECT_FALSE(Prefs::HasKey("other"));
}

TEST_F(PrefsTest, ValuesKeepTheirTypes) {
  Prefs::SetInt("int", 5);
  Prefs::SetFloat("float", 2.5f);
  Prefs::SetString("string", "5");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  // The stored 2.5 is not truncated to 2. An integer read of a float gives the default, while the
  // widening from integer to float below is allowed.
  EXPECT_EQ(Prefs::GetInt("float", -1), -1);
  EXPECT_EQ(Prefs::GetInt("string", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("int", -1), 5.0f) << "an integer reads as a float";
  EXPECT_EQ(Prefs::GetFloat("string", -1), -1);
  EXPECT_EQ(Prefs::GetString("int", "d"), "d");
  EXPECT_EQ(Prefs::GetString("float", "d"), "d");
  // Setting a key with another type replaces the old entry, so the integer 5 is gone.
  Prefs::SetString("int", "now text");
  EXPECT_EQ(Prefs::GetInt("int", -1), -1);
  EXPECT_EQ(Prefs::GetString("int"), "now text");
}

TEST_F(PrefsTest, EntriesWrittenByHandAreKeptAndOutOfRangeIntegersReadAsDefault) {
  // The file is written after SetUp has set the path, yet the first getter sees it: the store
  // loads on first access.
  dir.Write("prefs.json", R"({"flag":true,"list":[1,2],"big":9999999999,"n":3})");
  // 9999999999 is above INT_MAX (2147483647), so the read gives the default and not a wrapped
  // number.
  EXPECT_EQ(Prefs::GetInt("big", -1), -1);
  EXPECT_EQ(Prefs::GetInt("flag", -1), -1);
  Prefs::SetInt("n", 4);
  ASSERT_TRUE(Prefs::Save());
  // Comparing parsed JSON leaves key order and spacing free. Only n may differ, from 3 to 4;
  // entries that Prefs has no getter for must come through the save.
  const auto saved = nlohmann::json::parse(::Test::TempFolder::Read(file));
  EXPECT_EQ(saved, nlohmann::json::parse(R"({"flag":true,"list":[1,2],"big":9999999999,"n":4})"));
}

TEST_F(PrefsTest, ACorruptFileIsKeptAsideAndDefaultsAreUsed) {
  // Covers a cut-off object, valid JSON whose top level is not an object, an empty file and bytes
  // that are not UTF-8. All of them count as corrupt.
  for (const std::string content : {"{\"a\": 1,", "[1, 2]", "", "\"text\"", "\xff\xfe{}"}) {
    SCOPED_TRACE(content);
    // Without this, the copy kept in the previous round could satisfy the check on the .corrupt
    // file.
    std::filesystem::remove(file + ".corrupt");
    dir.Write("prefs.json", content);
    Prefs::Reload();
    ::Test::LogCapture log;
    // The log capture starts after Reload and still sees the error, so the file is read here, at
    // the first access, and not in Reload.
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(".corrupt"));
    EXPECT_EQ(::Test::TempFolder::Read(file + ".corrupt"), content) << "the bad file is kept as it was";
    EXPECT_FALSE(std::filesystem::exists(file));

    // Once the bad file has been moved away, the store must be usable again.
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
  }
}

TEST_F(PrefsTest, AFailedSaveIsLoggedKeepsTheValuesAndRetries) {
  // A plain file stands where the parent folder should be, so the folder can't be created and the
  // save fails.
  dir.Write("blocker", "a file where the folder should be");
  Prefs::SetFilePath(dir.File("blocker/prefs.json"));
  Prefs::SetInt("a", 1);
  {
    ::Test::LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Prefs.Save"));
  }
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  {
    ::Test::LogCapture log;
    Prefs::SetInt("a", 2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0) << "logged once while it goes on failing";
  }
  std::filesystem::remove(dir.File("blocker"));
  // No further Prefs::Save is needed: the failed save stays registered with PendingSaves, and the
  // retry writes the latest value, 2, not the 1 of the first attempt.
  EXPECT_EQ(Engine::PendingSaves::RetryAll(), 0) << "the folder is made and the unsaved values written";
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

// A file that cannot be reached at the first access (a link to itself here, as in a folder that
// may not be entered) is not written over while it cannot be, and is kept aside before the
// first save that can.
TEST_F(PrefsTest, AFileThatCannotBeReachedIsKeptBeforeTheFirstSaveOverIt) {
  const std::string file = dir.File("prefs.json");
  // The relative target is the link's own name, so following it loops and opening the file fails
  // although the entry exists.
  std::filesystem::create_symlink("prefs.json", file);
  Prefs::SetFilePath(file);
  {
    ::Test::LogCapture log;
    EXPECT_EQ(Prefs::GetInt("a", 5), 5);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  }
  Prefs::SetInt("a", 2);
  // The save must fail without replacing the link, because what lies behind it was never read.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  std::filesystem::remove(file);
  // The path now holds a readable file that the store has not loaded. The next save has to move
  // its a = 1 aside before writing a = 2.
  dir.Write("prefs.json", R"({"a":1})");
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(::Test::TempFolder::Read(file + ".corrupt"), R"({"a":1})");
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

// Process numbers are reused (in containers, on phones): what a killed save of an earlier
// process with this number left must not block the saves of this one.
TEST_F(PrefsTest, LeftoversNamedAfterThisProcessNeverBlockASave) {
  // Occupies the temporary names numbered 0 to 255 for this process id, so a save that gave up on
  // the first taken name would fail.
  for (int n = 0; n < 256; ++n)
    dir.Write(".prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n), "x");
  Prefs::Reload();
  ::Test::LogCapture log;
  for (int i = 0; i < 8; ++i) {
    Prefs::SetInt("round", i);
    EXPECT_TRUE(Prefs::Save()) << i;
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("round"), 7);
}

// By the time the folder is flushed, the rename has already put the new file in place. Save
// therefore returns true, and the lost flush is reported as a warning.
TEST_F(PrefsTest, AFailedFolderFlushAfterTheRenameIsAWarningAndTheSaveStands) {
  Prefs::SetInt("a", 5);
  ::Test::LogCapture log;
  {
    ::Test::FileFaults faults;
    faults.plan().folderFlushError = EIO;
    EXPECT_TRUE(Prefs::Save());
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_F(PrefsTest, EverySaveThatWritesAlsoSyncsTheStorage) {
  int syncs = 0;
  // Completes at once with success. The lambda refers to the local counter, so the backend has to
  // be removed before the test returns.
  Engine::FileSystem::SetSyncBackend([&](std::function<void(bool)> done) {
    ++syncs;
    done(true);
  });
  Prefs::SetInt("a", 1);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(syncs, 1);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(syncs, 1) << "nothing changed, nothing written, nothing synced";
  Prefs::SetInt("a", 2);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(syncs, 2);
  Engine::FileSystem::SetSyncBackend(nullptr);
}

#ifndef __EMSCRIPTEN__
// A large, version-stamped value: a torn or mixed file would not match its own version.
std::string Blob(int version) {
  // Version 27, for example, gives 256 KiB of 'b' (27 % 26 = 1) with "10000027" at every 4096th
  // byte. Fill and stamps both depend on the version, so a block from another save shows up in the
  // comparison.
  std::string s(256 * 1024, static_cast<char>('a' + version % 26));
  for (size_t i = 0; i < s.size(); i += 4096) s.replace(i, 8, std::to_string(10000000 + version));
  return s;
}

// The writer process: continues from the stored version, saves a new version in a loop and
// reports each completed save through the pipe. It never returns.
[[noreturn]] void Writer(const std::string& file, int ackFd) {
  Prefs::SetFilePath(file);
  for (int v = Prefs::GetInt("version") + 1;; ++v) {
    Prefs::SetInt("version", v);
    Prefs::SetString("blob", Blob(v));
    // The exit codes 3 and 4 show up in the parent's failure message. _exit skips the exit
    // handlers and stream flushes inherited from the test process.
    if (!Prefs::Save()) ::_exit(3);
    // A pipe write this small is atomic, so the parent reads whole version numbers even when the
    // writer is killed.
    if (::write(ackFd, &v, sizeof v) != sizeof v) ::_exit(4);
  }
}

// What a writer visibly does to the folder: its entries, and the target's identity and size.
struct FolderState {
  std::vector<std::string> names;
  // A file renamed over the target brings another inode, so a finished save is visible even if the
  // size stays the same. Both stay 0 while the file is absent.
  std::uintmax_t inode = 0, size = 0;
  bool operator==(const FolderState&) const = default;
};

FolderState Snapshot(const std::string& folder, const std::string& file) {
  FolderState s;
  std::error_code ec;
  // The error-code overloads keep an entry that vanishes during the walk from throwing, as the
  // writer changes the folder at the same time.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    s.names.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes two snapshots comparable.
  std::sort(s.names.begin(), s.names.end());
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    s.inode = st.st_ino;
    s.size = static_cast<std::uintmax_t>(st.st_size);
  }
  return s;
}

#endif

TEST_F(PrefsTest, AProcessKilledDuringAFlushLeavesTheOldOrTheNewFile) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no processes on the web";
#else
  Prefs::SetInt("version", 0);
  Prefs::SetString("blob", Blob(0));
  ASSERT_TRUE(Prefs::Save());
  // The fixed seed repeats the same delays in each run, though the scheduling of the two processes
  // still varies.
  std::mt19937 random(20261223);
  int lastAcked = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      Writer(file, fds[1]);
    }
    ::close(fds[1]);
    int v = 0;
    // Blocks until the writer's first completed save. The parent has closed its own write end, so
    // a writer that exits early ends the read with 0 bytes and not a hang.
    ASSERT_EQ(::read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v)) << "the writer saved once";
    lastAcked = v;
    if (round % 2 == 0) {
      // Any moment of the next save: building the text, writing, flushing, renaming.
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
    } else {
      // Just after the next save starts touching the folder, while the bytes go out.
      const FolderState before = Snapshot(dir.Path(), file);
      // Bounds the busy wait in case the folder never changes.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (Snapshot(dir.Path(), file) == before && std::chrono::steady_clock::now() < deadline) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Being ended by a signal proves that the writer was still running; a normal exit means one of
    // its own saves or pipe writes failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own, exit " << WEXITSTATUS(status);
    while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) lastAcked = v;
    ::close(fds[0]);

    // With exceptions turned off, a torn file yields a discarded value, which the next check
    // reports.
    const auto stored = nlohmann::json::parse(::Test::TempFolder::Read(file), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << "the file parses";
    const int version = stored.value("version", -1);
    // The pipe was drained after the kill, so lastAcked is the last version reported. A save may
    // finish just before its report: after 7, the file holds 7 or 8, but not 9, which starts only
    // once 8 is reported.
    EXPECT_GE(version, lastAcked) << "a completed save is never lost";
    EXPECT_LE(version, lastAcked + 1);
    ASSERT_EQ(stored.value("blob", std::string()), Blob(version)) << "the file is one whole version";
  }
  Prefs::Reload();
  EXPECT_GE(Prefs::GetInt("version"), lastAcked);
  EXPECT_EQ(Snapshot(dir.Path(), file).names, std::vector<std::string>{"prefs.json"})
      << "loading removes what killed writers left behind";
#endif
}

}  // namespace
