/*
 * Runs whole-file writes and reads as transfers and hands their results back on the main thread.
 * Each writer has at most one transfer, for the front of its queue; DeliverCompletions moves that
 * front item through write, storage sync and callback, then delivers finished loads from a list
 * that belongs to no writer. A registry of writers lets a delivery notice that a callback has
 * destroyed one. Failures travel inside Result, so the worker needs neither the log nor the
 * callbacks.
 */
#include "kit/FileWriter.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "kit/FileWriterSystem.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Emscripten defines the pthreads macro only when building with thread support; without it the
// work runs inside Ready or Wait.
#define TAVREL_FILE_WRITER_THREADS 0
#else
#define TAVREL_FILE_WRITER_THREADS 1
#endif

namespace Tavrel {

namespace {

struct Result {
  std::optional<FileWriter::Error> error;
  std::optional<FileWriter::Bytes> bytes;
  /// A written file whose folder could not be flushed (logged on the main thread).
  std::string warning;
};

void LogWarning(const std::string& path, const Result& result) {
  if (!result.warning.empty())
    Engine::Log::Warning("FileWriter: " + path + " is written, but may not survive a power loss: " + result.warning);
}

// Counts DeliverCompletions calls: a transfer started at generation g is delivered at a later
// one, so a callback never runs in the frame (or the delivery) that started its transfer.
std::uint64_t deliveryGeneration = 0;

std::vector<FileWriter*>& Writers() {
  static auto* writers = new std::vector<FileWriter*>();  // outlives static writers at exit
  return *writers;
}

// Compares addresses only and never follows the pointer, so it can be asked about a writer that
// has been destroyed.
bool IsLive(const FileWriter* writer) {
  const auto& writers = Writers();
  return std::find(writers.begin(), writers.end(), writer) != writers.end();
}

void EnsureDelivery() {
  if (Engine::World::HasCurrent()) Engine::World::Current().GetSystem<FileWriterSystem>();
}

// Runs on the transfer's thread, or directly in the writer's destructor. Exceptions become an
// error here because one that left a std::thread function would end the program.
Result Write(const std::string& path, const FileWriter::Bytes& bytes) {
  Result result;
  try {
    Engine::FileSystem::RemoveStaleTemporaries(path);
    std::string error;
    if (!Engine::FileSystem::WriteFileAtomically(path, bytes, &error, &result.warning))
      result.error = FileWriter::Error{"IOException", error};
  } catch (const std::exception& e) {
    result.error = FileWriter::Error{"Exception", e.what()};
  }
  return result;
}

Result Read(const std::string& path) {
  Result result;
  try {
    Engine::FileSystem::RemoveStaleTemporaries(path);
    std::string error;
    result.bytes = Engine::FileSystem::ReadFile(path, &error);
    // Existence is checked only after a failed read, to tell a missing file from an unreadable
    // one; the path stands in for an empty message.
    if (!result.bytes)
      result.error = FileWriter::Error{Engine::FileSystem::FileExists(path) ? "IOException" : "FileNotFoundException",
                                       error.empty() ? path : error};
  } catch (const std::exception& e) {
    result.bytes.reset();
    result.error = FileWriter::Error{"Exception", e.what()};
  }
  return result;
}

}  // namespace

// One background job: a thread of its own, or (without threads) work done at delivery.
class FileWriter::Transfer {
 public:
  explicit Transfer(std::function<Result()> work) : generation(deliveryGeneration) {
#if TAVREL_FILE_WRITER_THREADS
    // Started in the constructor body, when all members are initialised, because the worker writes
    // result and done through this. The object must therefore stay at its address until the thread
    // is joined.
    thread = std::thread([this, work = std::move(work)] {
      result = work();
      // Set after result and paired with the acquire load in Ready: once the main thread sees
      // true, it also sees the whole result.
      done.store(true, std::memory_order_release);
    });
#else
    pending = std::move(work);
#endif
  }
  // Destroying a std::thread that is still joinable would terminate the program.
  ~Transfer() { Wait(); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  /// Main thread, at delivery: the transfer began before this delivery and has finished.
  bool Ready() {
    // A transfer made during delivery 5 carries generation 5, so it is refused for the rest of
    // that delivery and accepted from delivery 6 on.
    if (generation >= deliveryGeneration) return false;
#if TAVREL_FILE_WRITER_THREADS
    return done.load(std::memory_order_acquire);
#else
    Wait();
    return true;
#endif
  }
  /// Blocks until the work is done.
  void Wait() {
#if TAVREL_FILE_WRITER_THREADS
    if (thread.joinable()) thread.join();
#else
    if (pending) {
      result = pending();
      pending = nullptr;
    }
#endif
  }
  // Moves the result out, so it is meant to be called once per transfer.
  Result Take() {
    Wait();
    return std::move(result);
  }

 private:
  std::uint64_t generation;
  Result result;
#if TAVREL_FILE_WRITER_THREADS
  std::atomic<bool> done{false};
  std::thread thread;
#else
  std::function<Result()> pending;
#endif
};

namespace {

struct PendingLoad {
  std::unique_ptr<FileWriter::Transfer> transfer;
  FileWriter::LoadCallback onComplete;
};

std::vector<PendingLoad>& Loads() {
  static auto* loads = new std::vector<PendingLoad>();
  return *loads;
}

}  // namespace

FileWriter::FileWriter() { Writers().push_back(this); }

FileWriter::~FileWriter() {
  auto& writers = Writers();
  // Unregistered first: if the destructor runs inside this writer's own callback, DeliverHead then
  // finds it gone and stops.
  writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
  // The head is written already (its transfer ran, or its callback is running now).
  if (transfer) transfer->Wait();
  transfer.reset();
  for (size_t i = 1; i < queue.size(); ++i) {
    const Result result = Write(queue[i].path, *queue[i].bytes);
    LogWarning(queue[i].path, result);
    if (result.error)
      Engine::Log::Error("FileWriter: " + queue[i].path + ": " + result.error->type + " " + result.error->message);
  }
  // One sync covers all the files written by the loop.
  if (queue.size() > 1) Engine::FileSystem::SyncPersistentStorage();
}

void FileWriter::SaveAsync(const std::string& path, std::string_view text, CompleteCallback onComplete) {
  SaveAsync(path, Bytes(text.begin(), text.end()), std::move(onComplete));
}

void FileWriter::SaveAsync(const std::string& path, Bytes bytes, CompleteCallback onComplete) {
  EnsureDelivery();
  queue.push_back(Item{path, std::make_shared<const Bytes>(std::move(bytes)), std::move(onComplete), nullptr});
  // A size of 1 means nothing was queued before. During a callback its item is still at the front,
  // so a save made there only joins the queue and DeliverHead starts it later.
  if (queue.size() == 1) StartHead();
}

void FileWriter::StartHead() {
  // The job gets its own copy of the path and a share of the bytes, so the worker never reads the
  // queue while the main thread changes it.
  const Item& head = queue.front();
  transfer = std::make_unique<Transfer>([path = head.path, bytes = head.bytes] { return Write(path, *bytes); });
}

// The front item's synced field tells its stage: null while the write runs, set but without a
// value while the sync runs, filled when the callback is due. A failed write skips the sync and
// reports at once. Returning true also covers having nothing to do yet.
bool FileWriter::DeliverHead() {
  if (queue.empty()) return true;
  std::optional<Error> error;
  if (!queue.front().synced) {
    if (!transfer || !transfer->Ready()) return true;
    const Result result = transfer->Take();
    transfer.reset();
    LogWarning(queue.front().path, result);
    error = result.error;
    if (!error) {
      // Report the write once the persistent storage holds it (on a later delivery on the web).
      auto synced = std::make_shared<std::optional<bool>>();
      // The sync's completion writes to this shared object, not to the item, so it may arrive
      // after the writer is gone.
      queue.front().synced = synced;
      Engine::FileSystem::SyncPersistentStorage([synced](bool durable) { *synced = durable; });
      if (!synced->has_value()) return true;
    }
  } else if (!queue.front().synced->has_value()) {
    return true;
  }
  // Copied because the callback may destroy the writer, and the queue with it. If that happens, no
  // member may be touched afterwards.
  const CompleteCallback onComplete = queue.front().onComplete;
  if (onComplete) {
    Engine::World::Guard("FileWriter callback", nullptr, [&] { onComplete(error); });
    if (!IsLive(this)) return false;
  }
  // Popped only after the callback, which is what lets the destructor treat index 0 as already
  // written.
  queue.pop_front();
  if (!queue.empty()) StartHead();
  return true;
}

// Loads do not wait behind queued writes; to read back what a save wrote, start the load from that
// save's callback.
void FileWriter::LoadBinaryAsync(const std::string& path, LoadCallback onComplete) {
  EnsureDelivery();
  Loads().push_back(PendingLoad{std::make_unique<Transfer>([path] { return Read(path); }), std::move(onComplete)});
}

void FileWriter::DeliverCompletions() {
  // Must come before any Ready test, or transfers started since the last delivery would be held
  // back one more.
  ++deliveryGeneration;
  const std::vector<FileWriter*> writers = Writers();  // a callback may make or end writers
  for (FileWriter* writer : writers)
    if (IsLive(writer)) writer->DeliverHead();

  // Finished loads leave the list before any callback runs, because a callback may start another
  // load and the push_back would invalidate the iterators.
  auto& loads = Loads();
  std::vector<PendingLoad> ready;
  for (auto it = loads.begin(); it != loads.end();) {
    if (it->transfer->Ready()) {
      ready.push_back(std::move(*it));
      it = loads.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : ready) {
    const Result result = load.transfer->Take();
    if (load.onComplete)
      Engine::World::Guard("FileWriter.LoadBinaryAsync callback", nullptr,
                           [&] { load.onComplete(result.bytes, result.error); });
  }
}

bool FileWriter::HasPendingWork() {
  if (!Loads().empty()) return true;
  for (const FileWriter* writer : Writers())
    if (!writer->queue.empty()) return true;
  return false;
}

}  // namespace Tavrel
