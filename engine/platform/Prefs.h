#pragma once
// Stored preferences: small values by key (integers, floats, strings), kept in memory and
// written to storage by Save. Keys are arbitrary UTF-8 strings ("Velmorant.Gdpr.Accepted").
// Main thread only.
//
// Storage: one JSON object in the file "prefs.json" of the persistent data folder (or the file
// chosen by SetFilePath), loaded on first access and replaced atomically by Save (see
// FileSystem::WriteFileAtomically): after a crash or a kill at any moment the file holds the
// last completed Save or the one before it, never a mix. On the web the file lives under the
// IndexedDB mount and each Save also starts a storage sync.
//
// What survives what: a value survives a restart only once a Save after it has returned true.
// Values written without a Save are lost when the process ends.
//
// Types are kept: GetInt reads only values stored as integers, GetString only strings;
// GetFloat reads any number. A value of another type reads as the default. Entries of other
// JSON types in the file (written by hand) are kept as they are.
//
// A file that is not a JSON object is moved aside to "<file>.corrupt" (replacing an older one),
// logged as an error, and the preferences start empty; nothing is overwritten before that.
#include <string>

namespace Engine {

class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Writes every change since the last Save to storage (nothing to do when there is none).
  /// False, with a logged error, when the file could not be written; the values stay in memory
  /// and the next Save tries again. The file written before stays intact.
  static bool Save();

  /// The file in use: the one set by SetFilePath, else "prefs.json" in
  /// Application::PersistentDataPath() as it was at first access.
  static std::string FilePath();
  /// Uses `path` from now on (empty: the default file). Values in memory, saved or not, are
  /// dropped; the next access reads the new file.
  static void SetFilePath(const std::string& path);
  /// Drops the values in memory (unsaved changes are lost) so that the next access reads the
  /// file again: what a restart would see.
  static void Reload();
};

}  // namespace Engine
