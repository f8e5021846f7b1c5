/*
 * Checks the asynchronous file writer against real files in a temporary folder. Content is handed
 * over with SaveAsync, written away from the main thread, and reported through callbacks that
 * arrive while the test steps its world, so most tests queue work, call StepUntilIdle() and then
 * compare files with what the callbacks recorded. Other tests hold back the storage sync, inject
 * flush errors or kill a child process in the middle of a write. Between them they pin down the
 * order of writes, when a write counts as done, and what is left on disk after a failure.
 */
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/platform/FileSystem.h"
#include "kit/FileWriter.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::FileWriter;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  // A file that can't be opened yields an empty string, so a caller can't tell a missing file from
  // an empty one.
  s << in.rdbuf();
  return s.str();
}

std::size_t TemporaryCount(const std::string& folder) {
  std::size_t n = 0;
  // Looks at the folder's direct entries only; each name containing ".tmp-" adds 1.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

class FileWriterTest : public ::testing::Test {
 protected:
  // Runs frames until the writers are idle (bounded: a hang fails instead of blocking).
  void StepUntilIdle() {
    // Two things have to alternate here: the sleep gives the worker thread time to write, and the
    // step lets finished items call back on this thread. The sleeps of a full run add up to at
    // least 0.4 s before the helper gives up.
    for (int i = 0; i < 2000 && FileWriter::HasPendingWork(); ++i) {
      world.Step();
      if (FileWriter::HasPendingWork()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_FALSE(FileWriter::HasPendingWork());
  }
  ::Test::TestWorld world;
  ::Test::TempFolder folder;
};

TEST_F(FileWriterTest, TwoWritesToOnePathRunInCallOrder) {
  FileWriter writer;
  const std::string path = folder.File("cache.json");
  const std::thread::id mainThread = std::this_thread::get_id();
  // The callback must see a later frame than this one, which rules out delivery within the frame
  // that queued the write.
  const std::uint64_t queuedAt = world->GetTime().frameCount;
  std::vector<std::string> events;

  writer.SaveAsync(path, "first", [&](const std::optional<FileWriter::Error>& error) {
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_GT(world->GetTime().frameCount, queuedAt);
    // The second write has not started: the file holds the first content, and both items wait.
    EXPECT_EQ(ReadAll(path), "first");
    // The item being reported still counts as queued while its callback runs, so the total is 2
    // and not 1.
    EXPECT_EQ(writer.QueuedCount(), 2);
    events.push_back("first");
  });
  writer.SaveAsync(path, "second", [&](const std::optional<FileWriter::Error>& error) {
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    events.push_back("second");
  });
  EXPECT_TRUE(events.empty());  // never called back inside SaveAsync
  StepUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ReadAll(path), "second");
}

// In the browser the data folder is copied to IndexedDB by a sync that ends later: a write is
// reported only once a sync that started after it has ended, so what is reported done survives
// a reload.
TEST_F(FileWriterTest, AWriteIsReportedOnlyAfterTheStorageSyncThatCoversIt) {
  // Collects the completion function of each sync, so the test decides when a sync ends by calling
  // it.
  std::vector<std::function<void(bool)>> syncs;
  Engine::FileSystem::SetSyncBackend([&](std::function<void(bool)> done) { syncs.push_back(std::move(done)); });
  // A sync already running when the write lands may have read the folder before it.
  Engine::FileSystem::SyncPersistentStorage();
  ASSERT_EQ(syncs.size(), 1u);

  FileWriter writer;
  bool reported = false;
  writer.SaveAsync(folder.File("progress"), "level 3", [&](const std::optional<FileWriter::Error>& error) {
    EXPECT_FALSE(error.has_value());
    reported = true;
  });
  // Waits for the worker to finish writing. The write then asks for a sync, which has to queue
  // because the first one has not ended.
  for (int i = 0; i < 2000 && !Engine::FileSystem::SyncQueued(); ++i) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(Engine::FileSystem::SyncQueued()) << "the write asks for a sync behind the running one";
  // Several frames pass to show that the write is held back by the sync and not merely late by a
  // frame.
  world.Step(3);
  EXPECT_FALSE(reported);
  syncs[0](true);  // the older sync ends; the one covering the write starts
  // Ending the first sync starts the queued one at once, inside the call, with no frame in
  // between.
  ASSERT_EQ(syncs.size(), 2u);
  world.Step(3);
  EXPECT_FALSE(reported);
  syncs[1](true);
  world.Step();
  EXPECT_TRUE(reported);
  // The backend refers to the local `syncs`, so it has to be removed before this function returns.
  Engine::FileSystem::SetSyncBackend(nullptr);
}

TEST_F(FileWriterTest, AFailedItemReportsOnlyToItsOwnCallback) {
  FileWriter writer;
  std::optional<FileWriter::Error> failed, succeeded;
  // The flags are needed because an empty error means success but is also the initial value; only
  // the flag proves that a callback ran.
  bool failedCalled = false, succeededCalled = false;
  // The parent folders don't exist, and the writer is expected to report that rather than create
  // them.
  writer.SaveAsync(folder.File("missing/folder/file"), "x", [&](const std::optional<FileWriter::Error>& e) {
    failed = e;
    failedCalled = true;
  });
  writer.SaveAsync(folder.File("ok"), std::vector<std::uint8_t>{0, 1, 2},
                   [&](const std::optional<FileWriter::Error>& e) {
                     succeeded = e;
                     succeededCalled = true;
                   });
  StepUntilIdle();
  ASSERT_TRUE(failedCalled && succeededCalled);
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->type.empty());
  EXPECT_FALSE(succeeded.has_value());
  // The length is given because the data starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(ReadAll(folder.File("ok")), std::string("\0\1\2", 3));
}

TEST_F(FileWriterTest, AThrowingCallbackIsLoggedAndTheQueueGoesOn) {
  ::Test::LogCapture log;
  FileWriter writer;
  bool secondCalled = false;
  // The exception leaves the callback on the main thread during a step. It must end up in the log
  // and not stop the item queued behind it.
  writer.SaveAsync(folder.File("a"), "a", [](const auto&) { throw std::runtime_error("callback failed"); });
  writer.SaveAsync(folder.File("b"), "b", [&](const auto&) { secondCalled = true; });
  StepUntilIdle();
  EXPECT_TRUE(secondCalled);
  EXPECT_TRUE(log.Contains("callback failed"));
}

TEST_F(FileWriterTest, ADestroyedWriterStillWritesWhatItWasGiven) {
  {
    FileWriter writer;
    writer.SaveAsync(folder.File("a"), "one", [](const auto&) { ADD_FAILURE() << "no callback after destruction"; });
    writer.SaveAsync(folder.File("a"), "two");
    writer.SaveAsync(folder.File("b"), "three");
  }
  // Read directly after the scope ends, without stepping: the destructor returns only once the
  // queued writes are on disk, and in order, since "two" replaced "one".
  EXPECT_EQ(ReadAll(folder.File("a")), "two");
  EXPECT_EQ(ReadAll(folder.File("b")), "three");
  // Gives a callback that wrongly survived the writer a chance to run and fail the test.
  world.Step(3);
}

TEST_F(FileWriterTest, LoadBinaryAsyncReadsOrReportsTheError) {
  { std::ofstream(folder.File("data"), std::ios::binary) << "bytes"; }
  std::optional<FileWriter::Bytes> read;
  std::optional<FileWriter::Error> readError, missingError;
  // `missingHadBytes` starts as true so that the false expected below can only come from the
  // callback.
  bool missingHadBytes = true, readDone = false, missingDone = false;
  FileWriter::LoadBinaryAsync(folder.File("data"), [&](const auto& bytes, const auto& error) {
    read = bytes;
    readError = error;
    readDone = true;
  });
  FileWriter::LoadBinaryAsync(folder.File("none"), [&](const auto& bytes, const auto& error) {
    missingHadBytes = bytes.has_value();
    missingError = error;
    missingDone = true;
  });
  // Even a load that is bound to fail reports later, not from inside the call.
  EXPECT_FALSE(readDone || missingDone);
  StepUntilIdle();
  ASSERT_TRUE(readDone && missingDone);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(std::string(read->begin(), read->end()), "bytes");
  EXPECT_FALSE(readError.has_value());
  EXPECT_FALSE(missingHadBytes);
  ASSERT_TRUE(missingError.has_value());
  EXPECT_EQ(missingError->type, "FileNotFoundException");
}

TEST_F(FileWriterTest, AFailedFolderFlushAfterTheRenameIsAWarningNotAnError) {
  ::Test::LogCapture log;
  FileWriter writer;
  // Starts with an error set, so an empty value afterwards proves that the callback ran and
  // reported success.
  std::optional<FileWriter::Error> error{FileWriter::Error{"unset", ""}};
  ::Test::FileFaults faults;
  // The folder is flushed after the temporary file has been renamed over the target. By then the
  // new content is in place, so the failure costs a warning and the write still succeeds.
  faults.plan().folderFlushError = EIO;
  writer.SaveAsync(folder.File("cache.json"), "new", [&](const std::optional<FileWriter::Error>& e) { error = e; });
  StepUntilIdle();
  EXPECT_FALSE(error.has_value()) << error->type << " " << error->message;
  EXPECT_EQ(ReadAll(folder.File("cache.json")), "new");
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

#ifndef __EMSCRIPTEN__
// Writes cut short by a kill inside the write of their temporary file (the file size limit's
// signal, on the worker thread) each leave that file; the next write or read of the file clears
// it, so they never pile up.
TEST_F(FileWriterTest, TemporariesOfKilledWritesAreClearedByTheNextWriteOrRead) {
  const std::string path = folder.File("cache.json");
  const std::string text(64 * 1024, 'c');
  // Runs one write in a child process and returns true only if the expected signal ended it. Exit
  // codes 3 (limit not set) and 4 (write not cut short) both give false.
  auto killOneWrite = [&] {
    const pid_t child = ::fork();
    if (child == 0) {
      // The limit applies to the child alone. The text has 65,536 bytes, so the write runs into
      // the 4,096-byte limit long before it is complete, which raises SIGXFSZ.
      rlimit limit{4096, 4096};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
      FileWriter writer;
      writer.SaveAsync(path, text);
      // Keeps the child alive for about 5 s while its worker writes; the signal is expected to end
      // the whole process during this time.
      for (int i = 0; i < 5000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ::_exit(4);  // not killed
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
  };
  // The read pass comes first and the write pass last, so that "small" is the final content
  // checked at the end.
  for (const bool byRead : {true, false}) {
    SCOPED_TRACE(byRead ? "cleared by a read" : "cleared by a write");
    for (int round = 0; round < 5; ++round) ASSERT_TRUE(killOneWrite()) << round;
    EXPECT_EQ(TemporaryCount(folder.Path()), 1u) << "each write clears the ones before; the last is left";
    bool done = false;
    // In the read pass no write has ever completed, so the load has no file to return. The
    // clearing must happen all the same, and the callback therefore ignores its arguments and only
    // notes that it ran.
    FileWriter writer;
    if (byRead)
      FileWriter::LoadBinaryAsync(path, [&](const auto&, const auto&) { done = true; });
    else
      writer.SaveAsync(path, "small", [&](const auto& error) { done = !error; });
    StepUntilIdle();
    EXPECT_TRUE(done);
    EXPECT_EQ(TemporaryCount(folder.Path()), 0u);
  }
  EXPECT_EQ(ReadAll(path), "small");
}
#endif

}  // namespace
