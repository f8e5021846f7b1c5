#pragma once
// Injects faults into the system calls under FileSystem::WriteFileAtomically for the lifetime of
// the object (the real calls come back when it goes). Set the plan before the write starts; a
// write on the file writer's worker thread sees it too.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <sys/stat.h>

#include "engine/platform/FileSystem.h"

namespace Test {

class FileFaults {
 public:
  struct Plan {
    /// Calls of write that return 0 (no byte taken, no error) before the real one runs.
    int zeroWrites = 0;
    /// Calls of write that fail with EINTR before the real one runs.
    int interruptedWrites = 0;
    /// The most bytes one write takes (0: no limit): short writes.
    std::size_t maxWrite = 0;
    /// errno of every write, of the flush of a file, of the flush of a folder, of the rename
    /// (0: the real call).
    int writeError = 0;
    int fileFlushError = 0;
    int folderFlushError = 0;
    int renameError = 0;
    /// With writeError: only this write call (1 for the first) fails; the others are real.
    int failWriteCall = 0;
    /// errno of the creation of the temporary file (EROFS: a read-only folder).
    int openError = 0;
  };

  FileFaults() {
    Current() = Plan{};
    WriteCalls() = 0;
    RenameCalls() = 0;
    Engine::FileSystem::SetCalls({Write, Fsync, Rename, Open});
  }
  ~FileFaults() { Engine::FileSystem::SetCalls(Engine::FileSystem::SystemCalls()); }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  Plan& plan() { return Current(); }
  /// Calls of write so far.
  int writeCalls() const { return WriteCalls(); }
  /// Calls of rename so far.
  int renameCalls() const { return RenameCalls(); }

 private:
  static Plan& Current() {
    static Plan plan;
    return plan;
  }
  static std::atomic<int>& WriteCalls() {
    static std::atomic<int> calls{0};
    return calls;
  }
  static std::atomic<int>& RenameCalls() {
    static std::atomic<int> calls{0};
    return calls;
  }
  static ssize_t Write(int fd, const void* data, std::size_t size) {
    const int call = ++WriteCalls();
    Plan& p = Current();
    if (p.zeroWrites > 0) {
      --p.zeroWrites;
      return 0;
    }
    if (p.interruptedWrites > 0) {
      --p.interruptedWrites;
      errno = EINTR;
      return -1;
    }
    if (p.writeError != 0 && (p.failWriteCall == 0 || p.failWriteCall == call)) {
      errno = p.writeError;
      return -1;
    }
    return ::write(fd, data, p.maxWrite != 0 && size > p.maxWrite ? p.maxWrite : size);
  }
  static int Fsync(int fd) {
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    const int code = folder ? Current().folderFlushError : Current().fileFlushError;
    if (code != 0) {
      errno = code;
      return -1;
    }
    return ::fsync(fd);
  }
  static int Open(const char* path, int flags, mode_t mode) {
    if (Current().openError != 0) {
      errno = Current().openError;
      return -1;
    }
    return ::open(path, flags, mode);
  }
  static int Rename(const char* from, const char* to) {
    ++RenameCalls();
    if (Current().renameError != 0) {
      errno = Current().renameError;
      return -1;
    }
    return ::rename(from, to);
  }
};

}  // namespace Test
