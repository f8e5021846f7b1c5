#pragma once
// Where save files live: the application's persistent data folder (Application's, which the
// --data-dir flag and tests may move).
#include <string>

namespace Tavrel {

class SaveDataPathUtil {
 public:
  /// The persistent data folder.
  static std::string GetFolderPath();
  /// The folder and `relativePath` joined with "/".
  static std::string MakeFullPath(const std::string& relativePath);
};

}  // namespace Tavrel
