/*
 * Holds the preferences as one JSON object in memory, read from the file on first use and written
 * back only by Save. Getters go through Find and setters through Store, and both reach the state
 * through Loaded, which does the reading. A change only marks the state dirty; Save writes the
 * whole object and clears the mark. When the write fails, the values stay in memory and
 * PendingSaves is given a function that calls Save again.
 */
#include "engine/platform/Prefs.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PendingSaves.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

struct State {
  std::string explicitPath;
  std::string path;  // resolved at load
  Json values = Json::object();
  bool loaded = false;
  bool dirty = false;
  // The file may be there but could not be reached at load (a folder that may not be entered):
  // it is moved aside before the first save over it.
  bool unreachable = false;
};

State& S() {
  static State state;
  return state;
}

// The default file and nothing in memory: what a restart sees.
[[maybe_unused]] const bool registered = ProcessState::Register("preferences", [] { Prefs::SetFilePath(""); });

std::string ResolvePath() {
  State& s = S();
  if (!s.explicitPath.empty()) return s.explicitPath;
  return FileSystem::Join(Application::PersistentDataPath(), "prefs.json");
}

// Renames "prefs.json" to "prefs.json.corrupt", replacing an earlier copy of that name. A failed
// rename is only logged, and loading goes on with an empty object.
void MoveAside(const std::string& path, const std::string& why) {
  const std::string aside = path + ".corrupt";
  std::string error;
  if (FileSystem::Rename(path, aside, &error))
    Log::Error("Prefs: \"" + path + "\" " + why + "; kept it as \"" + aside + "\" and started with defaults");
  else
    Log::Error("Prefs: \"" + path + "\" " + why + " and could not be kept aside (" + error +
               "); started with defaults");
}

State& Loaded() {
  State& s = S();
  if (s.loaded) return s;
  // Set before the file is read, so a missing or unreadable file is tried once and not again on
  // every access; Reload clears it.
  s.loaded = true;
  s.dirty = false;
  s.values = Json::object();
  s.path = ResolvePath();
  s.unreachable = false;
  FileSystem::RemoveStaleTemporaries(s.path);
  if (!FileSystem::FileExists(s.path)) {
    // Neither existing nor surely missing means the system could not tell, so the file may hold
    // preferences that a save must not overwrite.
    if (!FileSystem::FileMissing(s.path)) {
      s.unreachable = true;
      Log::Error("Prefs: \"" + s.path +
                 "\" cannot be reached (its folder may not be entered); started with defaults, " +
                 "and it is kept aside before the first save over it");
    }
    return s;
  }
  std::string error;
  auto text = FileSystem::ReadTextFile(s.path, &error);
  if (!text) {
    Log::Error("Prefs: cannot read stored preferences: " + error);
    return s;
  }
  // With exceptions off, malformed text gives a discarded value, tested below, instead of
  // throwing.
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded())
    MoveAside(s.path, "is not valid JSON");
  else if (!parsed.is_object())
    MoveAside(s.path, "does not hold a JSON object");
  else
    s.values = std::move(parsed);
  return s;
}

// The pointer leads into the stored object, so use it before anything changes or reloads the
// values.
const Json* Find(const std::string& key) {
  State& s = Loaded();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : &*it;
}

void Store(const std::string& key, Json value) {
  State& s = Loaded();
  s.values[key] = std::move(value);
  s.dirty = true;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  const Json* v = Find(key);
  if (!v) return defaultValue;
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // int64 range would wrap there: 18446744073709551615 would read as -1. Here it exceeds the int
  // maximum and gives the default.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
  }
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
  }
  return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) { Store(key, value); }

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  const Json* v = Find(key);
  // Integers are accepted too, so a stored 3 reads as 3.0. GetInt is stricter: a stored 3.0 gives
  // its default.
  return v && v->is_number() ? static_cast<float>(v->get<double>()) : defaultValue;
}

void Prefs::SetFloat(const std::string& key, float value) { Store(key, static_cast<double>(value)); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  const Json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) { Store(key, value); }

bool Prefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(const std::string& key) {
  State& s = Loaded();
  // Deleting an absent key leaves the state clean, so it causes no write.
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Prefs::DeleteAll() {
  State& s = Loaded();
  s.values = Json::object();
  s.dirty = true;
}

namespace {

// False while the file that could not be reached at load is still there and cannot be moved aside.
bool SetAsideUnreachable(State& s) {
  if (!s.unreachable) return true;
  // The file is surely gone by now, so there is nothing to keep aside and the save may go ahead.
  if (FileSystem::FileMissing(s.path)) {
    s.unreachable = false;
    return true;
  }
  const std::string aside = s.path + ".corrupt";
  if (!FileSystem::FileExists(s.path) || !FileSystem::Rename(s.path, aside)) return false;
  s.unreachable = false;
  Log::Warning("Prefs: \"" + s.path + "\", which could not be read at start, is kept as \"" + aside + "\"");
  return true;
}

}  // namespace

bool Prefs::Save() {
  State& s = Loaded();
  if (!s.dirty) {
    // Nothing is left to write, so a retry still kept for this path is dropped.
    PendingSaves::Succeeded(s.path);
    return true;
  }
  std::string error;
  const std::string folder = FileSystem::ParentPath(s.path);
  // Keys and strings may hold invalid UTF-8 from outside; replace it rather than fail.
  const std::string text = s.values.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string warning;
  if (!SetAsideUnreachable(s)) error = "\"" + s.path + "\" could not be read at start and cannot be kept aside yet";
  // An error set above skips both calls, so the unreachable file is not touched. The folder comes
  // first because the temporary file is created in it.
  if (!error.empty() || !FileSystem::CreateDirectories(folder, &error) ||
      !FileSystem::WriteFileAtomically(s.path, text, &error, &warning)) {
    // The values stay in memory and are written again (PendingSaves); the error is logged once.
    if (PendingSaves::Failed(s.path, [] { return Save(); })) Log::Error("Prefs.Save: " + error);
    return false;
  }
  if (!warning.empty()) Log::Warning("Prefs.Save: saved, but may not survive a power loss: " + warning);
  // Cleared only once the new content is in place, so after a failure the next Save writes again.
  s.dirty = false;
  PendingSaves::Succeeded(s.path);
  FileSystem::SyncPersistentStorage();
  return true;
}

std::string Prefs::FilePath() {
  State& s = S();
  // Asking for the path does not load the file; once loaded, the path resolved then is the one
  // Save uses.
  return s.loaded ? s.path : ResolvePath();
}

void Prefs::SetFilePath(const std::string& path) {
  State& s = S();
  s.explicitPath = path;
  Reload();
}

// Drops unsaved changes and reads nothing yet: the next access loads the file, resolving its path
// anew.
void Prefs::Reload() {
  State& s = S();
  s.loaded = false;
  s.dirty = false;
  s.values = Json::object();
}

}  // namespace Engine
