/*
 * Counts the work of a frame instead of drawing it. BeginFrame zeroes the counters, so they cover
 * the calls since the latest frame began.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderResource.h"

namespace Engine {

void NullRenderBackend::BeginFrame(int, int) {
  stats = RenderStats();
  RenderResource::TakeReleased();  // nothing is kept, so nothing to free
}

void NullRenderBackend::BeginPass(const PassDesc&) { ++stats.passes; }

void NullRenderBackend::Draw(const DrawCall& draw) {
  ++stats.drawCalls;
  if (draw.mesh) stats.triangles += draw.mesh->TriangleCount();
}

void NullRenderBackend::DrawQuads2D(const Texture*, const Vertex2D*, int quadCount) {
  if (quadCount > 0) stats.quads2D += quadCount;
}

void NullRenderBackend::DrawIndexed2D(const Texture*, const Vertex2D*, int, const std::uint32_t*, int indexCount) {
  // Counted as two triangles of three indices per quad: 12 indices are 2 quads, and a remainder
  // under six is dropped.
  if (indexCount > 0) stats.quads2D += indexCount / 6;
}

}  // namespace Engine
