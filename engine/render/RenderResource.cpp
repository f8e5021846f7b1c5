#include "engine/render/RenderResource.h"

namespace Engine {

namespace {
std::uint64_t nextId = 1;
// Never destroyed: shared meshes and textures held in statics die after any other static.
std::vector<std::uint64_t>& Released() {
  static auto* released = new std::vector<std::uint64_t>();
  return *released;
}
}  // namespace

RenderResource::RenderResource() : resourceId(nextId++) {}

RenderResource::~RenderResource() { Released().push_back(resourceId); }

std::vector<std::uint64_t> RenderResource::TakeReleased() {
  std::vector<std::uint64_t> out;
  out.swap(Released());
  return out;
}

}  // namespace Engine
