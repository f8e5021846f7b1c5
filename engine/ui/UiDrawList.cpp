/*
 * Stores each quad as four vertices and six indices, and lengthens the last batch while the
 * picture stays the same, so drawing order is kept.
 */
#include "engine/ui/UiDrawList.h"

namespace Engine {

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UiDrawList::AddQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, const Color& color,
                         const UiTextureRef& texture) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({corners[0], {uvMin.x, uvMin.y}, color});
  vertices.push_back({corners[1], {uvMin.x, uvMax.y}, color});
  vertices.push_back({corners[2], {uvMax.x, uvMax.y}, color});
  vertices.push_back({corners[3], {uvMax.x, uvMin.y}, color});
  // Only the last batch is compared: pictures A, B, A give three batches, since joining both As
  // would draw the later one beneath B.
  if (batches.empty() || !(batches.back().texture == texture))
    batches.push_back({texture, static_cast<int>(indices.size()), 0});
  else if (texture.version > batches.back().texture.version)
    batches.back().texture.version = texture.version;
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  batches.back().indexCount += 6;
}

}  // namespace Engine
