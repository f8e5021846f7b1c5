#pragma once
// FileWriter: writes whole files in the background, one after another in call order.
//
// SaveAsync queues an item and returns at once. The head of the queue is written while the
// rest wait; it stays at the head until its callback has run, then the next one starts. So
// writes to the same or different paths never overlap and happen strictly in call order, and
// the second of two writes to one path starts only after the first one's callback.
//
// Each file is replaced atomically (temporary file in the same folder, flushed, renamed, folder
// flushed): a write that fails or is cut short by a kill leaves the old file whole. A write
// whose folder flush alone fails has put the new content in place: it succeeds, with a logged
// warning that it may not survive a power loss. Writing or reading a file first removes the
// temporary files that killed writes of it left behind.
//
// Threads: the transfers run on a worker thread on the desktop (and on the web with threads);
// on the web without threads the write runs on the main thread at the start of the next frame,
// followed by a storage sync. A write's callback comes only after the persistent storage has
// been synced with it (the web's IndexedDB; nothing to wait for on the desktop), so a write
// reported done survives a reload of the page. Either way every callback runs on the main thread, at the start
// of a later frame than the call that queued its item (FileWriterSystem, made in the current
// world on first use, delivers them; a host without a world calls DeliverCompletions). The
// queue is touched only from the main thread. An error of one item reaches that item's
// callback only; the items behind it go on.
//
// Destroying a writer waits for the running transfer and writes the items still queued at
// once, without calling their callbacks, so no write handed to it is lost.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrel {

class FileWriter {
 public:
  /// What ended a transfer: a type name ("IOException", "FileNotFoundException") and a message.
  struct Error {
    std::string type;
    std::string message;
  };
  using Bytes = std::vector<std::uint8_t>;
  /// Called with the error that ended the write, or with nothing on success.
  using CompleteCallback = std::function<void(const std::optional<Error>& error)>;
  /// Called with the file's bytes and nothing, or with no bytes and the error.
  using LoadCallback = std::function<void(const std::optional<Bytes>& bytes, const std::optional<Error>& error)>;

  struct Item {
    std::string path;
    /// The whole content.
    std::shared_ptr<const Bytes> bytes;
    /// May be empty.
    CompleteCallback onComplete;
    /// Set once the write is on disk: filled with the storage sync's outcome when it has ended
    /// (the web's persistent storage; at once elsewhere).
    std::shared_ptr<std::optional<bool>> synced;
  };

  FileWriter();
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Queues a write of `text` (UTF-8, no byte-order mark) to `path`.
  void SaveAsync(const std::string& path, std::string_view text, CompleteCallback onComplete = {});
  /// Queues a write of `bytes` to `path`.
  void SaveAsync(const std::string& path, Bytes bytes, CompleteCallback onComplete = {});
  /// Reads the whole file in the background; `onComplete` runs on the main thread on a later
  /// frame.
  static void LoadBinaryAsync(const std::string& path, LoadCallback onComplete);

  /// Items queued, the one being written included.
  int QueuedCount() const { return static_cast<int>(queue.size()); }

  /// Main thread: hands finished transfers of every writer and load to their callbacks and
  /// starts the next items. FileWriterSystem calls it at the start of each frame.
  static void DeliverCompletions();
  /// True while any writer or load has work not yet delivered.
  static bool HasPendingWork();

  class Transfer;

 private:
  void StartHead();
  /// Delivers the head's result when it is ready; false when this writer was destroyed by the
  /// callback.
  bool DeliverHead();

  std::deque<Item> queue;
  std::unique_ptr<Transfer> transfer;
};

}  // namespace Tavrel
