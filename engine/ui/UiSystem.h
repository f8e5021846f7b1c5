#pragma once
// UiSystem: the world's interface (World::GetSystem<UiSystem>()): the enabled root canvases
// in drawing order, their layout, and the draw list of each frame. In the render phase it
// draws as the render system's last overlay (after every camera, so above the world): it lays
// every canvas out, fills the draw list in sorting order and draws it in one 2D pass over the
// screen, one indexed draw per batch. A back end that does not draw (headless) gets the layout
// only, and an empty draw list, unless the render system counts without drawing
// (RenderSystem::SetCountWithoutDrawing): then the null back end takes the same calls.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class UiSystem final : public WorldSystem {
 public:
  explicit UiSystem(World& world);

  /// Root canvases in drawing order (ascending sorting order; ties in the order enabled).
  std::vector<Canvas*> SortedCanvases() const;

  /// One canvas's graphics of this moment, in drawing order.
  struct CanvasElements {
    Canvas* canvas = nullptr;
    std::vector<UiElement> elements;
  };
  /// Lays out every canvas and lists its graphics; canvases in drawing order.
  const std::vector<CanvasElements>& Gather();

  /// Lays out and fills `list` with everything the interface draws now.
  void BuildDrawList(UiDrawList& list);
  /// The draw list of the latest render phase (the overlay ends with the world, so it is
  /// never removed); empty headless, unless counted as above.
  const UiDrawList& DrawList() const { return drawList; }

  /// Whether the canvases marked Canvas::DeveloperOnly are drawn (true unless set). Hidden,
  /// they still lay out and take touches (Gather), so a run goes on as it would.
  bool DeveloperOnlyShown() const { return developerOnlyShown; }
  void SetDeveloperOnlyShown(bool shown) { developerOnlyShown = shown; }

  /// Overlay order of the interface in the render system: above other overlays.
  static constexpr int OVERLAY_ORDER = 1000;

 private:
  friend class Canvas;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Draw(IRenderBackend& backend);
  const Texture* TextureFor(const UiTextureRef& ref);

  std::vector<Canvas*> canvases;
  std::vector<CanvasElements> gathered;
  UiDrawList drawList;
  int overlayId = 0;
  bool developerOnlyShown = true;
  struct Mirror {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
  };
  /// Renderer copies of the pictures kept in memory (the glyph atlas).
  std::unordered_map<const PixelImage*, Mirror> mirrors;
};

}  // namespace Engine
