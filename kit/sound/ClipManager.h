#pragma once
// ClipManager: the sound kit's clip cache. Clips are loaded asynchronously by name (under the
// root path), counted by reference and evicted least recently requested first, but only when
// unreferenced and not loading, so the cache may stay above its size.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/sound/Clip.h"

namespace Tavrel {

class ClipManager {
 public:
  /// `assetRootPath` is the folder prefix of every name ("" for none).
  ClipManager(const std::string& assetRootPath, int cacheSize);

  /// The clip of `name`, starting its load when it is new; it becomes the most recent.
  std::shared_ptr<Clip> Load(const std::string& name);
  bool IsLoading(const std::string& name) const;
  /// Seconds; 0 for names not in the cache.
  float GetClipLength(const std::string& name) const;
  /// Drops one reference; unloads the clip when no reference is left and it is not loading.
  void TryUnload(const std::string& name);
  void UnloadUnused();
  /// Advances every clip (most recent first), then evicts down to the cache size.
  void ManualUpdate(float deltaTime);
  void Dispose();
  int Count() const { return static_cast<int>(clips.size()); }

 private:
  void Unload(const std::shared_ptr<Clip>& clip);

  std::unordered_map<std::string, std::shared_ptr<Clip>> clips;
  std::list<std::shared_ptr<Clip>> rankedClips;  // most recently requested first
  int cacheSize;
  std::string rootPath;
};

}  // namespace Tavrel
