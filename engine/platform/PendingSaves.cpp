/*
 * Keeps the latest retry function for each file whose save failed, in a table that Failed fills,
 * Succeeded empties and RetryAll walks, with two flags beside it that decide whether the player is
 * still to be told.
 */
#include "engine/platform/PendingSaves.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Engine {

namespace {

struct State {
  std::map<std::string, PendingSaves::Retry> pending;
  bool failedThisRun = false;
  bool told = false;
};

State& S() {
  static State state;
  return state;
}

[[maybe_unused]] const bool registered = ProcessState::Register("pending saves", [] { S() = State(); });

}  // namespace

bool PendingSaves::Failed(const std::string& file, Retry retry) {
  State& s = S();
  s.failedThisRun = true;
  auto [it, added] = s.pending.try_emplace(file);
  // Assigned whether or not the entry is new, so the latest retry wins; `added` stays false for a
  // file already pending.
  it->second = std::move(retry);
  return added;
}

void PendingSaves::Succeeded(const std::string& file) {
  if (S().pending.erase(file) > 0) Log::Info("PendingSaves: " + file + " is saved again");
}

int PendingSaves::RetryAll() {
  // A retry reports to Failed or Succeeded, which change the table: go over a copy of the keys.
  std::vector<std::string> files;
  for (const auto& [file, retry] : S().pending) files.push_back(file);
  for (const std::string& file : files) {
    auto it = S().pending.find(file);
    if (it == S().pending.end()) continue;
    // Copied because the retry may call Failed or Succeeded, which would replace or destroy the
    // function while it runs.
    const Retry retry = it->second;
    if (retry && retry()) S().pending.erase(file);
  }
  return Count();
}

bool PendingSaves::IsPending(const std::string& file) { return S().pending.count(file) > 0; }
int PendingSaves::Count() { return static_cast<int>(S().pending.size()); }
// A later success does not clear failedThisRun, so the notice stays due until it is taken.
bool PendingSaves::NoticeDue() { return S().failedThisRun && !S().told; }
void PendingSaves::TakeNotice() { S().told = true; }

}  // namespace Engine
