#pragma once
// Files the game keeps: whole-file reads, atomic replacement, folders, and the web's storage
// sync. Paths are plain host paths ("/" separated); on the web they name Emscripten's virtual
// file system, where the persistent data folder is an IndexedDB mount.
//
// Atomic replacement (WriteFileAtomically): the bytes go to a temporary file in the same folder,
// which is flushed to disk (fsync), renamed over the target, and then the folder itself is
// flushed. A reader (or a restarted process) therefore sees either the old file or the new one,
// never a torn mix, even when the process is killed or the machine loses power midway. When
// creating, writing, flushing or renaming the temporary file fails, it is removed, the target is
// left as it was and the call returns false. When only the folder's flush fails, the new content
// is in place already: the call returns true and reports a warning (the rename may not survive a
// power loss, though it survives a crash or a kill).
//
// Temporary files are named ".<name>.tmp-<16 random hex digits>", hidden, beside the target,
// and created exclusively (another random name on a clash), so a leftover never blocks a save.
// The writer holds an advisory lock on its temporary file until it is renamed. A process killed
// before the rename leaves its temporary file behind; the target is still intact, and
// RemoveStaleTemporaries (which the save files call when they next load or save a file) removes
// every temporary of that file that no writer holds.
//
// Thread safety: the file functions may be called from any thread (the kit's file writer
// calls them from its worker); SyncPersistentStorage and SetSyncBackend are main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Engine {

class FileSystem {
 public:
  /// Replaces `path` atomically with `bytes` (see above). False when the file could not be
  /// written or flushed; `error` (when given) then receives a readable reason. Nothing is
  /// logged: the caller decides how to report. Does not sync web storage (call
  /// SyncPersistentStorage after a save).
  /// True when the new content is in place: then `warning` (when given) receives a readable
  /// reason if the folder could not be flushed afterwards, and is cleared otherwise.
  static bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                                  std::string* warning = nullptr);
  static bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                  std::string* error = nullptr, std::string* warning = nullptr);

  /// Removes the temporary files that writers killed while replacing `path` left beside it
  /// (any ".<name>.tmp-*" that no running writer holds, whoever made it). Returns how many were
  /// removed.
  static int RemoveStaleTemporaries(const std::string& path);

  /// Appends `bytes` to the end of `path` (created when missing) with one write: a log of
  /// lines that only ever grows. False with `error` when the file cannot be opened or written;
  /// nothing is logged. Not atomic: a kill midway may leave the last line cut short.
  static bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

  /// The system calls under WriteFileAtomically, replaceable so that tests can inject faults (a
  /// failing flush, a write that makes no progress, a folder that refuses new files). `open`
  /// creates the temporary file and opens the file AppendToFile writes. Set them only while no file call runs; SetCalls(SystemCalls())
  /// restores the real ones.
  struct Calls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*open)(const char* path, int flags, mode_t mode);
  };
  static Calls SystemCalls();
  static void SetCalls(const Calls& replacement);

  /// The whole file, or nothing when it does not exist or cannot be read (`error` says why).
  static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::string* error = nullptr);
  /// The whole file as text (bytes unchanged), or nothing.
  static std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);

  static bool FileExists(const std::string& path);
  /// The size in bytes of the file at `path`, or nothing when there is no file.
  static std::optional<std::uint64_t> FileSize(const std::string& path);
  /// True when nothing is at `path` (or a part of it is missing); false also when the system
  /// cannot tell (a folder that may not be entered): then a file may well be there.
  static bool FileMissing(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  /// Creates the folder and its missing parents; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
  /// Renames (replacing the destination); false with `error` on failure.
  static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
  /// Removes a file; true when it no longer exists afterwards.
  static bool RemoveFile(const std::string& path);

  /// The folder part of a path ("a/b/c.json" -> "a/b", "c.json" -> ".", "/c" -> "/").
  static std::string ParentPath(const std::string& path);
  /// Joins with one "/" between the parts; an empty part is skipped.
  static std::string Join(const std::string& a, const std::string& b);

  /// Web: writes the in-memory file system back to IndexedDB (FS.syncfs(false, ...)). One sync
  /// runs at a time: a request while one runs queues exactly one more, which starts when the
  /// running one ends (further requests join that queued one). Desktop: files are durable once
  /// written, so there is nothing to sync and the call does nothing (unless a backend is set).
  static void SyncPersistentStorage();
  /// The same, then `whenDone(durable)` once a sync that started after this call has ended:
  /// true when what was written before the call is in persistent storage (at once on the
  /// desktop), false when that sync failed. Called on the main thread.
  static void SyncPersistentStorage(std::function<void(bool durable)> whenDone);
  /// True while a sync is running.
  static bool SyncInProgress();
  /// True when a sync waits for the running one to end.
  static bool SyncQueued();
  /// Number of syncs started so far (for diagnostics).
  static int SyncsStarted();

  /// Replaces how a sync is performed. The backend starts one sync and calls `done(ok)` when
  /// it ends (at once or later, on the main thread). Hosts and tests use this; an empty
  /// function restores the platform's own (IndexedDB on the web, none on the desktop).
  using SyncBackend = std::function<void(std::function<void(bool ok)> done)>;
  static void SetSyncBackend(SyncBackend backend);

  /// The web host sets false when the browser keeps no persistent storage for the page (the
  /// data folder then lives in memory only): syncs are not attempted, and a sync's `whenDone`
  /// gets false at once. True by default.
  static void SetPersistentStorageAvailable(bool available);
  static bool PersistentStorageAvailable();
};

}  // namespace Engine
