#pragma once
// ResourceRequest: the handle of an asynchronous load (Resources::LoadAsync). It completes
// during the BeginFrame phase of a later frame of the world that was current when the load was
// asked (immediately when no world exists), and is never cancelled. Main thread only.
//
// Outcomes once IsDone():
//   - the asset of the kind asked for: Asset<T>() returns it;
//   - an asset of another kind (a picture where audio was expected): Asset<T>() returns
//     nullptr for the wrong T, AssetTypeName() names the kind it is, so the caller can report;
//   - nothing (missing resource, bad path, failed decoding): HasAsset() is false and Error()
//     says why. Asynchronous loads log nothing themselves; the caller reports.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Engine {

class ResourceRequest {
 public:
  explicit ResourceRequest(std::string path) : path(std::move(path)) {}

  /// The resource path asked for.
  const std::string& Path() const { return path; }
  bool IsDone() const { return done; }
  bool HasAsset() const { return asset != nullptr; }
  /// The asset when it is a T (also a base class registered as T), else nullptr.
  template <class T>
  std::shared_ptr<T> Asset() const {
    return asset && type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(asset) : nullptr;
  }
  /// The kind of the loaded asset as its loader names it ("Json", "AudioClip", "Template"),
  /// or "" when there is none.
  const std::string& AssetTypeName() const { return typeName; }
  /// Why there is no asset ("" on success).
  const std::string& Error() const { return error; }

  /// Completes the request (the resource system does this).
  void Complete(std::shared_ptr<void> loaded, std::type_index loadedType, std::string loadedTypeName,
                std::string failure);

 private:
  std::string path;
  bool done = false;
  std::shared_ptr<void> asset;
  std::type_index type = std::type_index(typeid(void));
  std::string typeName;
  std::string error;
};

}  // namespace Engine
