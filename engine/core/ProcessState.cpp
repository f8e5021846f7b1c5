#include "engine/core/ProcessState.h"

namespace Engine {

namespace {

struct Entry {
  const char* name;
  ProcessState::ResetFunction reset;
};

// Made on first use: registrations run while statics of other files are being initialised.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

bool ProcessState::Register(const char* name, ResetFunction reset) {
  Registry().push_back({name, reset});
  return true;
}

void ProcessState::ResetAll() {
  for (const Entry& e : Registry()) e.reset();
}

std::vector<std::string> ProcessState::Names() {
  std::vector<std::string> out;
  for (const Entry& e : Registry()) out.emplace_back(e.name);
  return out;
}

}  // namespace Engine
