#include "engine/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int FsyncRetry(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc;
}

std::atomic<unsigned> tempCounter{0};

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
EM_JS(void, velmorant_start_syncfs, (), {
  FS.syncfs(
      false, function(err) {
        if (err) console.error("FileSystem.SyncPersistentStorage: " + err);
        _velmorant_fs_sync_done(err ? 0 : 1);
      });
});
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
                                     std::string* error) {
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool FileSystem::WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  if (path.empty() || path.back() == '/') {
    SetError(error, "not a file path: \"" + path + "\"");
    return false;
  }
  const std::string folder = ParentPath(path);
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const std::string temp =
      Join(folder, "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1)));

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create \"" + temp + "\": " + ErrnoText(errno));
    return false;
  }
  const char* step = nullptr;
  if (!WriteAll(fd, bytes.data(), bytes.size()))
    step = "write";
  else if (FsyncRetry(fd) != 0)
    step = "flush";
  const int failure = step ? errno : 0;
  if (::close(fd) != 0 && !step) step = "close";
  if (step) {
    const int code = failure ? failure : errno;
    ::unlink(temp.c_str());
    SetError(error, std::string("cannot ") + step + " \"" + temp + "\": " + ErrnoText(code));
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    SetError(error, "cannot rename \"" + temp + "\" to \"" + path + "\": " + ErrnoText(code));
    return false;
  }
  // The rename is durable only once the folder's entry is on disk.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (dir < 0) {
    SetError(error, "cannot open folder \"" + folder + "\" to flush it: " + ErrnoText(errno));
    return false;
  }
  const int rc = FsyncRetry(dir);
  const int code = errno;
  ::close(dir);
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  if (rc != 0 && code != EINVAL && code != EROFS) {
    SetError(error, "cannot flush folder \"" + folder + "\": " + ErrnoText(code));
    return false;
  }
  return true;
}

int FileSystem::RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = ParentPath(path);
  const std::string prefix =
      "." + path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1) + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // ".<name>.tmp-<pid>-<n>": the writer is gone when its process no longer exists.
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0) continue;
    if (pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(Join(folder, name));
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& file : stale)
    if (::unlink(file.c_str()) == 0) ++removed;
  return removed;
}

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
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetError(error, "cannot open \"" + path + "\": " + ErrnoText(errno));
    return false;
  }
  const bool written = WriteAll(fd, bytes.data(), bytes.size());
  const int writeErrno = errno;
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
