#pragma once
// RenderResource: base of the data that a drawing back end mirrors on the GPU (meshes,
// textures). Each has a unique id and a version that goes up with every change; a back end
// keeps its copy by id, uploads again when the version moved, and frees its copy when the
// resource is gone (ids of destroyed resources are queued for TakeReleased()).
// Main thread only.
#include <cstdint>
#include <vector>

namespace Engine {

class RenderResource {
 public:
  RenderResource(const RenderResource&) = delete;
  RenderResource& operator=(const RenderResource&) = delete;
  virtual ~RenderResource();

  /// Unique for the run, never 0.
  std::uint64_t ResourceId() const { return resourceId; }
  /// Goes up with every change of the data (MarkModified).
  std::uint64_t Version() const { return version; }
  void MarkModified() { ++version; }

  /// Ids of resources destroyed since the last call (for back ends to free their copies).
  static std::vector<std::uint64_t> TakeReleased();

 protected:
  RenderResource();

 private:
  std::uint64_t resourceId;
  std::uint64_t version = 1;
};

}  // namespace Engine
