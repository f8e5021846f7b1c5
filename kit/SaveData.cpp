/*
 * Turns JSON into text and files and back, and deals with what fails on the way. Saving runs
 * ToText and then SaveText; loading runs ReadJson, and the record's own FromJson runs in the
 * header's Load. Both sides lead unreadable content to KeepCorruptFile, which renames the file so
 * that the path is free for the next save.
 */
#include "kit/SaveData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace Tavrel {

namespace {

// The dynamic type of a caught exception, for the log: typeid on a reference to a polymorphic
// class gives the thrown type, not std::exception. __cxa_demangle returns a malloc buffer, hence
// std::free; when it fails, the raw name is used.
std::string TypeName(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

}  // namespace

std::string SaveData::ToText(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SaveData::SaveText(const std::string& path, const std::string& text) {
  if (!Engine::FileSystem::DirectoryExists(Engine::FileSystem::ParentPath(path))) return false;
  try {
    // Inside the try block, so that an exception here also ends as a logged error and false.
    Engine::FileSystem::RemoveStaleTemporaries(path);
    std::string error;
    std::string warning;
    if (!Engine::FileSystem::WriteFileAtomically(path, text, &error, &warning)) {
      Engine::Log::Error("IOException " + error);
      return false;
    }
    if (!warning.empty())
      Engine::Log::Warning("SaveData: " + path + " is saved, but may not survive a power loss: " + warning);
  } catch (const std::exception& e) {
    Engine::Log::Error(TypeName(e) + " " + e.what());
    return false;
  }
  Engine::FileSystem::SyncPersistentStorage();
  return true;
}

std::optional<nlohmann::ordered_json> SaveData::ReadJson(const std::string& path, LoadStatus& status) {
  Engine::FileSystem::RemoveStaleTemporaries(path);
  if (!Engine::FileSystem::FileExists(path)) {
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
  // With exceptions turned off, a syntax error gives a discarded value. Empty text does too, so
  // the test below only picks the wording.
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
  // With ".corrupt" and ".corrupt.2" already there, the loop settles on ".corrupt.3".
  std::string aside = path + ".corrupt";
  for (int n = 2; Engine::FileSystem::FileExists(aside) && n <= 100; ++n)
    aside = path + ".corrupt." + std::to_string(n);
  std::string error;
  if (!Engine::FileSystem::Rename(path, aside, &error)) {
    Engine::Log::Error("SaveData: " + path + " is unreadable (" + reason + ") and could not be moved aside (" + error +
                       "); the defaults are used");
    return {};
  }
  // The rename changes the storage as a save does, so it is synced too.
  Engine::FileSystem::SyncPersistentStorage();
  Engine::Log::Error("SaveData: " + path + " is unreadable (" + reason + "); kept as " + aside +
                     ", the defaults are used");
  return aside;
}

}  // namespace Tavrel
