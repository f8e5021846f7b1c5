#include "engine/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

ssize_t RealWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int RealFsync(int fd) { return ::fsync(fd); }
int RealRename(const char* from, const char* to) { return ::rename(from, to); }
int RealOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

FileSystem::Calls calls{RealWrite, RealFsync, RealRename, RealOpen};

// 0 when every byte is written, else an errno. A write that returns 0 (no byte taken and no
// error) would repeat for ever: it fails with EIO instead.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    errno = 0;
    const ssize_t n = calls.write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno != 0 ? errno : EIO;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int FsyncRetry(int fd) {
  int rc;
  do {
    errno = 0;
    rc = calls.fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefix(const std::string& path) { return "." + FileName(path) + ".tmp-"; }

// 64 random bits from the system; should that fail, the clock, the process and a counter mixed.
std::uint64_t RandomBits() {
  std::uint64_t bits = 0;
  if (::getentropy(&bits, sizeof bits) == 0) return bits;
  static std::atomic<std::uint64_t> counter{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t z = static_cast<std::uint64_t>(now.tv_sec) * 1000000007ull + static_cast<std::uint64_t>(now.tv_nsec) +
                    (static_cast<std::uint64_t>(::getpid()) << 40) + counter.fetch_add(0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string RandomHex() {
  static const char DIGITS[] = "0123456789abcdef";
  std::uint64_t bits = RandomBits();
  std::string out(16, '0');
  for (char& c : out) {
    c = DIGITS[bits & 15];
    bits >>= 4;
  }
  return out;
}

// Creates and locks a new temporary file beside `path`; the descriptor, or -1 with `error` set.
int CreateTemporary(const std::string& path, std::string& temp, std::string* error) {
  const std::string stem = FileSystem::Join(FileSystem::ParentPath(path), TemporaryPrefix(path));
  constexpr int ATTEMPTS = 16;
  int code = 0;
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    temp = stem + RandomHex();
    const int fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      code = errno;
      if (code == EEXIST) continue;  // a leftover (or another writer) has this name: another one
      break;
    }
    // Held until the rename, so that RemoveStaleTemporaries leaves it alone. A clean-up that
    // took the new file between its creation and this lock has removed it: start again.
    struct stat st {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    code = errno != 0 ? errno : ENOENT;
    ::close(fd);
  }
  SetError(error, "cannot create \"" + temp + "\": " + ErrnoText(code));
  return -1;
}

// Sync state (main thread only).
bool syncRunning = false;
bool syncQueued = false;
int syncsStarted = 0;
FileSystem::SyncBackend syncBackend;

// False once the host found no persistent storage (a browser profile that blocks it).
bool persistentStorage = true;
// Callbacks of the running sync, and of the one queued behind it.
std::vector<std::function<void(bool)>> runningWaiters;
std::vector<std::function<void(bool)>> queuedWaiters;

// The hooks and the sync state as a fresh process has them; a sync in flight is forgotten.
[[maybe_unused]] const bool registered = ProcessState::Register("file system hooks", [] {
  calls = FileSystem::Calls{RealWrite, RealFsync, RealRename, RealOpen};
  syncRunning = false;
  syncQueued = false;
  syncsStarted = 0;
  syncBackend = nullptr;
  persistentStorage = true;
  runningWaiters.clear();
  queuedWaiters.clear();
});

void StartSync();

void SyncDone(bool ok) {
  if (!ok) Log::Error("FileSystem.SyncPersistentStorage: writing the persistent storage back failed");
  syncRunning = false;
  std::vector<std::function<void(bool)>> waiters;
  waiters.swap(runningWaiters);
  for (auto& waiter : waiters) waiter(ok);
  if (syncQueued) {
    syncQueued = false;
    StartSync();
  }
}

#ifdef __EMSCRIPTEN__
// Starts FS.syncfs(false, ...) and reports its end through velmorant_fs_sync_done.
// clang-format off
EM_JS(void, velmorant_start_syncfs, (), {
  FS.syncfs(
      false, function(err) {
        if (err) console.error("FileSystem.SyncPersistentStorage: " + err);
        _velmorant_fs_sync_done(err ? 0 : 1);
      });
});
// clang-format on
#endif

bool HasPlatformSync() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

void StartSync() {
  syncRunning = true;
  runningWaiters.swap(queuedWaiters);
  queuedWaiters.clear();
  ++syncsStarted;
  if (syncBackend) {
    // Copy: the backend may replace itself from inside.
    auto backend = syncBackend;
    backend([](bool ok) { SyncDone(ok); });
    return;
  }
#ifdef __EMSCRIPTEN__
  velmorant_start_syncfs();
#endif
}

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void velmorant_fs_sync_done(int ok) { SyncDone(ok != 0); }
#endif

bool FileSystem::WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                     std::string* error, std::string* warning) {
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                             warning);
}

bool FileSystem::WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                                     std::string* warning) {
  if (warning) warning->clear();
  if (path.empty() || path.back() == '/') {
    SetError(error, "not a file path: \"" + path + "\"");
    return false;
  }
  const std::string folder = ParentPath(path);
  std::string temp;
  const int fd = CreateTemporary(path, temp, error);
  if (fd < 0) return false;

  const char* step = nullptr;
  int code = WriteAll(fd, bytes.data(), bytes.size());
  if (code != 0) {
    step = "write";
  } else if (FsyncRetry(fd) != 0) {
    step = "flush";
    code = errno;
  }
  if (!step) {
    errno = 0;
    if (calls.rename(temp.c_str(), path.c_str()) != 0) {
      code = errno;
      ::unlink(temp.c_str());
      ::close(fd);
      SetError(error, "cannot rename \"" + temp + "\" to \"" + path + "\": " + ErrnoText(code));
      return false;
    }
  } else {
    ::unlink(temp.c_str());
  }
  // Closing releases the lock; the file is renamed (or removed) by now. A close that fails
  // after a successful flush loses nothing: the data is on disk.
  ::close(fd);
  if (step) {
    SetError(error, std::string("cannot ") + step + " \"" + temp + "\": " + ErrnoText(code != 0 ? code : EIO));
    return false;
  }

  // The new content is in place. The rename is durable only once the folder's entry is on disk;
  // when that flush fails the file survives a crash or a kill but maybe not a power loss.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (dir < 0) {
    SetError(warning, "cannot open folder \"" + folder + "\" to flush it: " + ErrnoText(errno));
    return true;
  }
  const int rc = FsyncRetry(dir);
  code = errno;
  ::close(dir);
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  if (rc != 0 && code != EINVAL && code != EROFS)
    SetError(warning, "cannot flush folder \"" + folder + "\": " + ErrnoText(code != 0 ? code : EIO));
  return true;
}

int FileSystem::RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = ParentPath(path);
  const std::string prefix = TemporaryPrefix(path);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
      candidates.push_back(Join(folder, name));
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& file : candidates) {
    // A writer holds a lock on its temporary file until the rename: a file nobody holds was left
    // by a writer that is gone (killed, or a build that named its files otherwise).
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      // Gone meanwhile (renamed by its writer), or a link: a link is removed, never followed.
      struct stat st {};
      if (errno == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(file.c_str()) == 0)
        ++removed;
      continue;
    }
    struct stat held {
    }, named{};
    // The name must still be the file locked here: a writer may have renamed it over the target.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino && S_ISREG(named.st_mode) &&
        ::unlink(file.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

FileSystem::Calls FileSystem::SystemCalls() { return Calls{RealWrite, RealFsync, RealRename, RealOpen}; }

void FileSystem::SetCalls(const Calls& replacement) { calls = replacement; }

std::optional<std::vector<std::uint8_t>> FileSystem::ReadFile(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open \"" + path + "\": " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetError(error, "not a regular file: \"" + path + "\"");
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      SetError(error, "cannot read \"" + path + "\": " + ErrnoText(code));
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

std::optional<std::string> FileSystem::ReadTextFile(const std::string& path, std::string* error) {
  auto bytes = ReadFile(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::uint64_t> FileSystem::FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool FileSystem::FileMissing(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool FileSystem::DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::CreateDirectories(const std::string& path, std::string* error) {
  if (path.empty()) {
    SetError(error, "empty folder path");
    return false;
  }
  if (DirectoryExists(path)) return true;
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    const std::string part = path.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      SetError(error, "cannot create folder \"" + part + "\": " + ErrnoText(errno));
      return false;
    }
  }
  if (!DirectoryExists(path)) {
    SetError(error, "\"" + path + "\" exists and is not a folder");
    return false;
  }
  return true;
}

bool FileSystem::AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
  int fd;
  do fd = calls.open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetError(error, "cannot open \"" + path + "\": " + ErrnoText(errno));
    return false;
  }
  const int writeErrno = WriteAll(fd, bytes.data(), bytes.size());
  const bool written = writeErrno == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    SetError(error, "cannot write \"" + path + "\": " + ErrnoText(written ? errno : writeErrno));
    return false;
  }
  return true;
}

bool FileSystem::Rename(const std::string& from, const std::string& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  SetError(error, "cannot rename \"" + from + "\" to \"" + to + "\": " + ErrnoText(errno));
  return false;
}

bool FileSystem::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

std::string FileSystem::ParentPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileSystem::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == '/') return b.front() == '/' ? a + b.substr(1) : a + b;
  return b.front() == '/' ? a + b : a + "/" + b;
}

void FileSystem::SyncPersistentStorage() { SyncPersistentStorage(nullptr); }

void FileSystem::SyncPersistentStorage(std::function<void(bool durable)> whenDone) {
  if (!persistentStorage) {
    if (whenDone) whenDone(false);
    return;
  }
  if (!syncBackend && !HasPlatformSync()) {
    if (whenDone) whenDone(true);
    return;
  }
  // A running sync may have read the folder before this call's changes: wait for the next one.
  if (whenDone) queuedWaiters.push_back(std::move(whenDone));
  if (syncRunning) {
    syncQueued = true;
    return;
  }
  StartSync();
}

bool FileSystem::SyncInProgress() { return syncRunning; }
bool FileSystem::SyncQueued() { return syncQueued; }
int FileSystem::SyncsStarted() { return syncsStarted; }

void FileSystem::SetSyncBackend(SyncBackend backend) { syncBackend = std::move(backend); }

void FileSystem::SetPersistentStorageAvailable(bool available) { persistentStorage = available; }
bool FileSystem::PersistentStorageAvailable() { return persistentStorage; }

}  // namespace Engine
