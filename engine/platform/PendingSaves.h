#pragma once
// PendingSaves: the saves that did not reach storage, written again until they do. A data folder
// that is read-only, full or forbidden (or gone) must not stop the game: what the game holds in
// memory stays valid, the save that failed is kept here by its file, and Retry (which the game
// calls every few seconds) writes it again. A later save of the same file replaces the kept one,
// and a save that succeeds forgets it. Main thread only.
//
// Each file's failure is logged once by its saver while it goes on failing (Failed says when it
// is new), and its first save that works again is logged here, so that a full disk makes two
// lines and not one per save. The player is told once per run that progress cannot be saved: NoticeDue is true
// from the first failure until TakeNotice.
#include <functional>
#include <string>

namespace Engine {

class PendingSaves {
 public:
  /// Writes the file again; true when it reached storage (the function reports its outcome to
  /// Failed or Succeeded itself, as any save does).
  using Retry = std::function<bool()>;

  /// The save of `file` failed: `retry` writes what it should have written. True when the file
  /// was not pending before (then the caller logs the error).
  static bool Failed(const std::string& file, Retry retry);
  /// The save of `file` reached storage: it is no longer pending (logged when it was).
  static void Succeeded(const std::string& file);
  /// Writes every pending file again; returns how many are still pending.
  static int RetryAll();

  static bool IsPending(const std::string& file);
  static int Count();
  /// A save failed this run and the player has not been told yet.
  static bool NoticeDue();
  /// The player is told: NoticeDue is false for the rest of the run.
  static void TakeNotice();
};

}  // namespace Engine
