/*
 * Turns JSON into text on disk and back, and keeps a file that could not be read from being
 * overwritten. ReadJson hands unreadable content to KeepCorruptFile, and a path that cannot be
 * moved aside then is remembered in the Unreadable set. SaveText consults that set before it
 * writes, and gives a failed save to PendingSaves with a closure that calls SaveText again.
 */
#include "kit/SaveData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PendingSaves.h"

namespace Tavrel {

namespace {

std::string TypeName(const std::exception& e) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so free is the deleter; when it fails, the mangled
  // name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

// Files that were there but could not be read or moved aside (a folder that may not be entered):
// the first save that can write moves them aside first, so that what they held is not lost.
std::set<std::string>& Unreadable() {
  static std::set<std::string> files;
  return files;
}

[[maybe_unused]] const bool registered =
    Engine::ProcessState::Register("save files not read", [] { Unreadable().clear(); });

// The first free name beside `path` for a file moved aside.
std::string AsideName(const std::string& path) {
  std::string aside = path + ".corrupt";
  // With .corrupt and .corrupt.2 taken, n = 2 gives .corrupt.2 and n = 3 gives .corrupt.3, which
  // is free and ends the loop.
  for (int n = 2; Engine::FileSystem::FileExists(aside) && n <= 100; ++n)
    aside = path + ".corrupt." + std::to_string(n);
  return aside;
}

// False when `path` is one of the unreadable files and cannot be moved aside yet (quietly: the
// load logged it, and retries come every few seconds).
bool SetAsideUnreadable(const std::string& path) {
  if (Unreadable().count(path) == 0) return true;
  if (Engine::FileSystem::FileMissing(path)) {
    Unreadable().erase(path);
    return true;
  }
  const std::string aside = AsideName(path);
  // Neither missing nor existing means the path still cannot be reached; it stays in the set, so
  // the next save tries again.
  if (!Engine::FileSystem::FileExists(path) || !Engine::FileSystem::Rename(path, aside)) return false;
  Unreadable().erase(path);
  Engine::FileSystem::SyncPersistentStorage();
  Engine::Log::Warning("SaveData: " + path + ", which could not be read when it was loaded, is kept as " + aside +
                       " before the first save over it");
  return true;
}

}  // namespace

std::string SaveData::ToText(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SaveData::SaveText(const std::string& path, const std::string& text) {
  // What could not be written is kept and written again (see PendingSaves).
  auto keep = [&path, &text](const std::string& error) {
    // The retry outlives this call, so it copies path and text, while keep itself may hold
    // references. It runs SaveText whole, so the checks below are made again.
    const bool first = Engine::PendingSaves::Failed(path, [path, text] { return SaveText(path, text); });
    if (first && !error.empty()) Engine::Log::Error(error);
    return false;
  };
  if (!Engine::FileSystem::DirectoryExists(Engine::FileSystem::ParentPath(path))) return keep("");
  // Must come before the write, whose rename would replace the unread file.
  if (!SetAsideUnreadable(path))
    return keep("SaveData: " + path + " is not replaced: it could not be read and cannot be moved aside yet");
  try {
    Engine::FileSystem::RemoveStaleTemporaries(path);
    std::string error;
    std::string warning;
    if (!Engine::FileSystem::WriteFileAtomically(path, text, &error, &warning)) return keep("IOException " + error);
    if (!warning.empty())
      Engine::Log::Warning("SaveData: " + path + " is saved, but may not survive a power loss: " + warning);
  } catch (const std::exception& e) {
    return keep(TypeName(e) + " " + e.what());
  }
  // Reached after a warning as well, since the new content is in place. A retry still held for
  // this path would carry older text.
  Engine::PendingSaves::Succeeded(path);
  Engine::FileSystem::SyncPersistentStorage();
  return true;
}

std::optional<nlohmann::ordered_json> SaveData::ReadJson(const std::string& path, LoadStatus& status) {
  Engine::FileSystem::RemoveStaleTemporaries(path);
  if (!Engine::FileSystem::FileExists(path)) {
    // Not existing and being missing are separate answers: here the file may be there behind a
    // closed folder, so it is remembered rather than treated as absent.
    if (!Engine::FileSystem::FileMissing(path)) {
      Unreadable().insert(path);
      Engine::Log::Error("SaveData: " + path +
                         " cannot be reached (its folder may not be entered); the defaults are used, and it is moved "
                         "aside before the first save over it");
      status = LoadStatus::Corrupt;
      return std::nullopt;
    }
    Engine::Log::Error(path + "が存在しません");
    status = LoadStatus::Missing;
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> text = Engine::FileSystem::ReadTextFile(path, &error);
  if (!text) {
    KeepCorruptFile(path, "it cannot be read: " + error);
    status = LoadStatus::Corrupt;
    return std::nullopt;
  }
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception; empty text ends up there too.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    KeepCorruptFile(path, text->empty() ? "it is empty" : "it is not valid JSON");
    status = LoadStatus::Corrupt;
    return std::nullopt;
  }
  status = LoadStatus::Loaded;
  return json;
}

std::string SaveData::KeepCorruptFile(const std::string& path, const std::string& reason) {
  const std::string aside = AsideName(path);
  std::string error;
  if (!Engine::FileSystem::Rename(path, aside, &error)) {
    // The file is still under its own name, so SaveText must find it in the set and move it first.
    Unreadable().insert(path);
    Engine::Log::Error("SaveData: " + path + " is unreadable (" + reason + ") and could not be moved aside (" + error +
                       "); the defaults are used, and it is moved aside before the first save over it");
    return {};
  }
  Engine::FileSystem::SyncPersistentStorage();
  Engine::Log::Error("SaveData: " + path + " is unreadable (" + reason + "); kept as " + aside +
                     ", the defaults are used");
  return aside;
}

}  // namespace Tavrel
