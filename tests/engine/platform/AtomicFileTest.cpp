/*
 * Checks that saving a file either puts the complete new content in place or keeps the old file,
 * and covers appending, path helpers and storage syncs as well. A save writes a temporary file
 * beside the target, flushes it, renames it over the target and then flushes the folder. Tests
 * make these steps fail through bad paths, a size limit in a child process or injected faults,
 * then look at the target's content and the folder listing. The sync tests swap in a backend whose
 * completion they control.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/platform/FileSystem.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::FileSystem;

// Directory iteration has no fixed order, so the names are sorted to be comparable. Names starting
// with a dot are listed too, which is how a forgotten temporary file shows up.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

#ifndef __EMSCRIPTEN__
// Runs `body` in a child process and returns its exit code (-1 when it did not exit normally).
int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // _exit ends the child without running the exit handlers or flushing the stdio buffers it
  // inherited from the test process, so nothing is written twice.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

TEST(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  ::Test::TempFolder dir;
  const std::string file = dir.File("save");
  ASSERT_TRUE(FileSystem::WriteFileAtomically(file, std::string_view("old")));
  ASSERT_TRUE(FileSystem::WriteFileAtomically(file, std::vector<std::uint8_t>{'n', 'e', 'w', 0, 1}));
  // The explicit length of 5 keeps the zero byte and the byte after it; without it the expected
  // string would end after "new".
  EXPECT_EQ(::Test::TempFolder::Read(file), std::string("new\0\1", 5));
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save"});
  ASSERT_TRUE(FileSystem::WriteFileAtomically(file, std::string_view()));
  EXPECT_EQ(::Test::TempFolder::Read(file), "");
}

TEST(AtomicFileTest, FailuresKeepTheOldFileAndSayWhy) {
  ::Test::TempFolder dir;
  const std::string file = dir.Write("save", "old");
  std::filesystem::create_directory(dir.File("folder"));
  struct Case {
    const char* name;
    std::string path;
  };
  // One path lacks its folder, one would replace a folder with a file, and one has nothing after
  // the last slash. Each must fail with a reason and leave the folder listing as it was.
  const Case cases[] = {
      {"missing folder", dir.File("missing/save")},
      {"target is a folder", dir.File("folder")},
      {"no file name", dir.Path() + "/"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FileSystem::WriteFileAtomically(c.path, std::string_view("new"), &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  EXPECT_EQ(::Test::TempFolder::Read(file), "old");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"folder", "save"}));
}

TEST(AtomicFileTest, AWriteThatFailsMidwayNeverRenames) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no processes or file size limits on the web";
#else
  ::Test::TempFolder dir;
  const std::string file = dir.Write("save", "old content");
  // A file size limit makes the write of the temporary file fail after its first bytes, as a
  // full disk would.
  const int code = RunInChild([&] {
    // By default this signal would kill the child at the limit; ignored, it lets the write return
    // an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The content is 1 MiB, far above the 4096-byte limit. The limit is set in a child because a
    // lowered hard limit cannot normally be raised again, which would hamper the remaining tests.
    rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    std::string error;
    const bool written = FileSystem::WriteFileAtomically(file, std::string(1 << 20, 'x'), &error);
    return written ? 1 : (error.find("write") != std::string::npos ? 0 : 2);
  });
  EXPECT_EQ(code, 0) << "1: reported success, 2: wrong reason, 3: no limit";
  EXPECT_EQ(::Test::TempFolder::Read(file), "old content");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save"}) << "the temporary file is removed";
#endif
}

TEST(AtomicFileTest, TemporariesThatNoWriterHoldsAreRemoved) {
  ::Test::TempFolder dir;
  const std::string own = std::to_string(::getpid());
  // Leftovers of killed writers: this build's random names, and the process-numbered names of
  // older builds, this process's number included (numbers are reused).
  const std::vector<std::string> stale = {".save.tmp-0123456789abcdef", ".save.tmp-" + own + "-0",
                                          ".save.tmp-" + own + "-7", ".save.tmp-99999999-1", ".save.tmp-x"};
  // These look similar but must survive: another target's temporary, a prefix with no suffix, the
  // save itself, and a name without the leading dot.
  std::vector<std::string> kept = {".other.tmp-0123456789abcdef", ".save.tmp-", "save", "save.tmp-1"};
  for (const std::string& name : stale) dir.Write(name, "partial");
  for (const std::string& name : kept) dir.Write(name, "keep");
#ifndef __EMSCRIPTEN__
  // A writer still at work holds a lock on its temporary file (one process on the web: no locks).
  const std::string held = ".save.tmp-fedcba9876543210";
  dir.Write(held, "being written");
  // A flock lock belongs to the open file description, so this descriptor blocks a lock attempted
  // through another open of the same file, even within one process.
  const int fd = ::open(dir.File(held).c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  kept.push_back(held);
#endif
  // The result counts only the files removed, so the locked one is not included.
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir.File("save")), static_cast<int>(stale.size()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Entries(dir.Path()), kept);
#ifndef __EMSCRIPTEN__
  ::close(fd);
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir.File("save")), 1) << "released by its writer: stale now";
#endif
}

TEST(AtomicFileTest, LeftoversNamedAfterThisProcessNeverBlockASave) {
  ::Test::TempFolder dir;
  const std::string file = dir.File("save");
  // What killed saves of an earlier process with this process's number would have left.
  for (int n = 0; n < 256; ++n) dir.Write(".save.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n), "x");
  // Several saves in a row must each find a free temporary name despite the 256 leftovers.
  for (int i = 0; i < 8; ++i) {
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, "save " + std::to_string(i), &error)) << i << ": " << error;
  }
  EXPECT_EQ(::Test::TempFolder::Read(file), "save 7");
  // 256 leftovers plus the save make 257, which also shows that saving does not sweep up old
  // temporaries.
  EXPECT_EQ(Entries(dir.Path()).size(), 257u) << "the save itself leaves nothing behind";
}

TEST(AtomicFileTest, InjectedFaultsFailTheSaveBeforeTheRenameAndWarnAfterIt) {
  struct Case {
    const char* name;
    void (*set)(::Test::FileFaults::Plan&);
    bool written;      // the new content is in place
    const char* says;  // part of the error or the warning
  };
  // Short and interrupted writes are continued until all the content is out. Errors up to and
  // including the rename fail the save and keep the old file. A folder flush comes after the
  // rename, so EIO there only gives a warning, and EINVAL, meaning that the folder cannot be
  // flushed, is passed over silently.
  const Case cases[] = {
      {"short writes", [](auto& p) { p.maxWrite = 7; }, true, ""},
      {"interrupted writes", [](auto& p) { p.interruptedWrites = 3; }, true, ""},
      {"a full disk", [](auto& p) { p.writeError = ENOSPC; }, false, "write"},
      {"a write that takes nothing", [](auto& p) { p.zeroWrites = 1000; }, false, "write"},
      {"a failed flush of the file", [](auto& p) { p.fileFlushError = EIO; }, false, "flush"},
      {"a failed rename", [](auto& p) { p.renameError = EACCES; }, false, "rename"},
      {"a failed flush of the folder", [](auto& p) { p.folderFlushError = EIO; }, true, "flush folder"},
      {"a folder that cannot be flushed", [](auto& p) { p.folderFlushError = EINVAL; }, true, ""},
  };
  // The text is 43 bytes long, so with at most 7 bytes per write it takes at least seven calls.
  const std::string content = "new content, more than one short write long";
  for (const Case& c : cases) {
    ::Test::TempFolder dir;
    // The old file is written before the faults are set up, so that they affect only the save
    // being tested.
    const std::string file = dir.Write("save", "old");
    ::Test::FileFaults faults;
    c.set(faults.plan());
    // Starting from "unset" shows that a save without a warning actively empties the string
    // instead of merely leaving it alone.
    std::string error = "unset", warning = "unset";
    const bool written = FileSystem::WriteFileAtomically(file, content, &error, &warning);
    EXPECT_EQ(written, c.written) << c.name << ": " << error;
    EXPECT_EQ(::Test::TempFolder::Read(file), c.written ? content : "old") << c.name;
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save"}) << c.name << ": no temporary is left";
    const std::string& said = c.written ? warning : error;
    if (*c.says)
      EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    else
      EXPECT_EQ(warning, "") << c.name;
    if (std::string(c.name) == "a write that takes nothing")
      EXPECT_EQ(faults.writeCalls(), 1) << "a write that makes no progress is not repeated";
  }
}

TEST(AtomicFileTest, AppendingGrowsTheFileAndReportsSuccess) {
  ::Test::TempFolder dir;
  const std::string file = dir.File("log.jsonl");
  std::string error;
  EXPECT_TRUE(FileSystem::AppendToFile(file, "one\n", &error)) << error;
  EXPECT_TRUE(FileSystem::AppendToFile(file, "two\n", &error)) << error;
  EXPECT_EQ(::Test::TempFolder::Read(file), "one\ntwo\n");
  // Appending creates a missing file, as the first call above relies on, but not a missing folder.
  EXPECT_FALSE(FileSystem::AppendToFile(dir.File("missing/log.jsonl"), "x", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(AtomicFileTest, PathHelpers) {
  struct Case {
    std::string path, parent;
  };
  // A bare file name has "." as its parent, and a file directly under the root keeps "/" instead
  // of becoming empty.
  for (const Case& c : {Case{"a/b/c.json", "a/b"}, Case{"c.json", "."}, Case{"/c", "/"}, Case{"/x/y", "/x"}})
    EXPECT_EQ(FileSystem::ParentPath(c.path), c.parent) << c.path;
  EXPECT_EQ(FileSystem::Join("a", "b"), "a/b");
  // Slashes on both sides of the joint collapse into one, and an empty side adds none, so a
  // relative name does not turn into an absolute path.
  EXPECT_EQ(FileSystem::Join("a/", "/b"), "a/b");
  EXPECT_EQ(FileSystem::Join("", "b"), "b");
  EXPECT_EQ(FileSystem::Join("a", ""), "a");

  ::Test::TempFolder dir;
  const std::string deep = dir.File("x/y/z");
  EXPECT_TRUE(FileSystem::CreateDirectories(deep));
  EXPECT_TRUE(FileSystem::DirectoryExists(deep));
  dir.Write("plain", "");
  std::string error;
  EXPECT_FALSE(FileSystem::CreateDirectories(dir.File("plain/sub"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FileSystem::ReadFile(dir.File("nothing")).has_value());
  EXPECT_FALSE(FileSystem::ReadFile(deep).has_value()) << "a folder is not a file";
}

// The backend stores each completion callback instead of calling it, so a sync stays in progress
// until the test calls Finish. The size of the list is therefore the number of syncs running.
class StorageSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSystem::SetSyncBackend([this](std::function<void(bool)> done) { running.push_back(std::move(done)); });
  }
  // Finishing one sync may start a queued one, which adds to the list again, so the loop tests for
  // emptiness rather than counting.
  void TearDown() override {
    // Let anything still running finish before the backend goes.
    while (!running.empty()) Finish(true);
    // The backend captures this fixture, so it must be removed before the fixture is destroyed.
    FileSystem::SetSyncBackend(nullptr);
  }
  void Finish(bool ok) {
    // The callback is moved out and its slot erased before the call, because completing a sync can
    // start the next one, which pushes into the same vector.
    auto done = std::move(running.front());
    running.erase(running.begin());
    done(ok);
  }
  std::vector<std::function<void(bool)>> running;
};

TEST_F(StorageSyncTest, OneSyncAtATimeAndRequestsDuringOneQueueExactlyOneMore) {
  // The counter is not reset between tests, so only the difference from this value is meaningful.
  const int before = FileSystem::SyncsStarted();
  FileSystem::SyncPersistentStorage();
  FileSystem::SyncPersistentStorage();
  FileSystem::SyncPersistentStorage();
  EXPECT_EQ(running.size(), 1u) << "never two at once";
  EXPECT_TRUE(FileSystem::SyncInProgress());
  EXPECT_TRUE(FileSystem::SyncQueued());

  Finish(true);  // the queued one starts, covering both later requests
  EXPECT_EQ(running.size(), 1u);
  EXPECT_FALSE(FileSystem::SyncQueued());
  Finish(true);
  EXPECT_TRUE(running.empty());
  EXPECT_FALSE(FileSystem::SyncInProgress());
  // Three requests cost two syncs: the first ran at once, and the other two shared the one queued
  // behind it.
  EXPECT_EQ(FileSystem::SyncsStarted() - before, 2);

  FileSystem::SyncPersistentStorage();  // idle again: starts at once
  EXPECT_EQ(running.size(), 1u);
}

TEST_F(StorageSyncTest, AFailedSyncIsLoggedAndTheQueuedOneStillRuns) {
  ::Test::LogCapture log;
  FileSystem::SyncPersistentStorage();
  FileSystem::SyncPersistentStorage();
  Finish(false);
  // The failure is logged once and does not cancel the queued request, which is the sync now
  // running.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_EQ(running.size(), 1u);
}

TEST_F(StorageSyncTest, ABackendThatCompletesAtOnceNeverLeavesASyncRunning) {
  // Here completion arrives while the sync is still being started. The first request is over
  // before the second is made, so neither waits in the queue and two syncs are counted.
  FileSystem::SetSyncBackend([](std::function<void(bool)> done) { done(true); });
  const int before = FileSystem::SyncsStarted();
  FileSystem::SyncPersistentStorage();
  FileSystem::SyncPersistentStorage();
  EXPECT_FALSE(FileSystem::SyncInProgress());
  EXPECT_EQ(FileSystem::SyncsStarted() - before, 2);
}

}  // namespace
