/*
 * Turns the registered canvases into 2D draw calls through an overlay callback that the
 * constructor adds to the render system. Each stage feeds the next: SortedCanvases picks and
 * orders the roots, Gather lists their elements, BuildDrawList lets each graphic add its
 * triangles, and Draw submits the batches. The canvas list holds plain pointers, so a canvas has
 * to be unregistered before it is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

UiSystem::UiSystem(World& world) : WorldSystem(world) {
  Font::RegisterLoader();
  Sprite::RegisterLoader();
  overlayId =
      world.GetSystem<RenderSystem>().AddOverlay(OVERLAY_ORDER, [this](IRenderBackend& backend) { Draw(backend); });
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases, &canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  // Tested on every call, not at registration, so a canvas that becomes or stops being a root
  // needs no new Register.
  for (Canvas* c : canvases)
    if (c->IsRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  return out;
}

// The result is a member that the next call overwrites, so callers must not keep the reference
// across calls.
const std::vector<UiSystem::CanvasElements>& UiSystem::Gather() {
  const std::vector<Canvas*> sorted = SortedCanvases();
  gathered.resize(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    gathered[i].canvas = sorted[i];
    gathered[i].elements.clear();
    sorted[i]->Gather(gathered[i].elements);
  }
  return gathered;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
  list.Clear();
  for (const CanvasElements& c : Gather()) {
    if (!developerOnlyShown && c.canvas->DeveloperOnly()) continue;
    for (const UiElement& e : c.elements) e.graphic->Populate(list, e.alpha);
  }
}

const Texture* UiSystem::TextureFor(const UiTextureRef& ref) {
  if (ref.texture) return ref.texture;
  if (!ref.image) return nullptr;
  Mirror& m = mirrors[ref.image];
  // A new entry has no texture, and that test comes first because the size checks read through it.
  // With a copy at version 7, a reference at 7 and equal size reuses it; one at 8 makes it again.
  if (!m.texture || m.version != ref.version || m.texture->Width() != ref.image->width ||
      m.texture->Height() != ref.image->height) {
    m.texture = Texture::FromImage(*ref.image);
    m.version = ref.version;
  }
  return m.texture.get();
}

void UiSystem::Draw(IRenderBackend& backend) {
  // Headless the layout is kept up to date as with a window (pointer events and the game read
  // it); the draw list would be thrown away.
  if (!backend.Draws() && !world.GetSystem<RenderSystem>().CountsWithoutDrawing()) {
    Gather();
    drawList.Clear();
    return;
  }
  BuildDrawList(drawList);
  if (drawList.Batches().empty()) return;
  backend.Begin2D(nullptr, Screen::Width(), Screen::Height());
  const auto& vertices = drawList.Vertices();
  const auto& indices = drawList.Indices();
  // A back end that does not draw gets no textures: no copy of a changed glyph atlas is made
  // for it.
  const bool draws = backend.Draws();
  // Every batch gets the whole vertex array, and only the index range moves: firstIndex 12 with
  // indexCount 6 draws the third quad.
  for (const UiBatch& b : drawList.Batches())
    backend.DrawIndexed2D(draws ? TextureFor(b.texture) : nullptr, vertices.data(), static_cast<int>(vertices.size()),
                          indices.data() + b.firstIndex, b.indexCount);
  backend.End2D();
}

}  // namespace Engine
