#pragma once
// SaveData: a record to and from a compact JSON file (UTF-8, no byte-order mark), synchronously,
// on the main thread. A record type T provides
//   nlohmann::ordered_json ToJson() const;
//   static std::optional<T> FromJson(const nlohmann::ordered_json&, std::string* error);
//
// Saving replaces the file atomically: the text goes to a temporary file in the same folder,
// which is flushed, renamed over the old file, and the folder is flushed. A failure before the
// rename keeps the old file whole and is logged as an error ("IOException <reason>"); the save
// returns false. A failure of the folder's flush after the rename leaves the new content in
// place (it survives a crash or a kill, maybe not a power loss): the save returns true and logs
// a warning. A folder that does not exist is not created: the save is skipped without a
// message. A save that fails or is skipped is kept (Engine::PendingSaves) and written again
// every few seconds until it works; while it goes on failing its error is logged once. On the
// web each save then writes the storage back to IndexedDB. Loading or saving a file first
// removes the temporary files that killed saves of it left behind.
//
// Loading a missing file logs "<path>が存在しません" as an error and gives nothing. A file that
// cannot be read or parsed, or whose values have the wrong type, is treated like a missing one,
// but first moved aside to "<path>.corrupt" (".corrupt.2", ".corrupt.3", ... when older ones
// are there) so that the next save cannot destroy what it held; that is logged as an error. A
// file that cannot be moved aside, or that cannot even be reached (a folder that may not be
// entered), is moved aside before the first save that can write over it, and until then no
// save replaces it.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavrel {

class SaveData {
 public:
  enum class LoadStatus : std::int32_t { Loaded = 0, Missing = 1, Corrupt = 2 };

  /// Writes `data` to `path` (see above). False when nothing was written.
  template <class T>
  static bool SaveToJson(const std::string& path, const T& data) {
    return SaveText(path, ToText(data.ToJson()));
  }
  /// The record in the file, or nothing when it is missing or unreadable (see above).
  template <class T>
  static std::optional<T> LoadFromJson(const std::string& path) {
    LoadStatus status;
    return Load<T>(path, status);
  }
  /// `data` = the record in the file and true; or, when there is none, a new T() and false.
  template <class T>
  static bool LoadOrCreateFromJson(const std::string& path, T& data) {
    std::optional<T> loaded = LoadFromJson<T>(path);
    if (!loaded) {
      data = T();
      return false;
    }
    data = std::move(*loaded);
    return true;
  }
  /// LoadFromJson, also telling why nothing came back.
  template <class T>
  static std::optional<T> Load(const std::string& path, LoadStatus& status) {
    std::optional<nlohmann::ordered_json> json = ReadJson(path, status);
    if (!json) return std::nullopt;
    std::string error;
    std::optional<T> data = T::FromJson(*json, &error);
    if (!data) {
      KeepCorruptFile(path, error);
      status = LoadStatus::Corrupt;
    }
    return data;
  }

  /// Compact JSON text; invalid UTF-8 in strings is replaced rather than failing the save.
  static std::string ToText(const nlohmann::ordered_json& json);
  /// Writes `text` to `path` (see above).
  static bool SaveText(const std::string& path, const std::string& text);
  /// The parsed file; nothing when missing (logged) or unreadable (moved aside and logged).
  static std::optional<nlohmann::ordered_json> ReadJson(const std::string& path, LoadStatus& status);
  /// Moves an unreadable save file aside (see above) and logs why; returns the new path, or ""
  /// when it could not be moved (also logged).
  static std::string KeepCorruptFile(const std::string& path, const std::string& reason);
};

}  // namespace Tavrel
