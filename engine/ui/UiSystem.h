#pragma once
// UiSystem: the world's interface (World::GetSystem<UiSystem>()): the enabled root canvases
// in drawing order, their layout, and the draw list of each frame. In the render phase,
// after the world's renderer, it lays every canvas out, fills the draw list in sorting order
// and hands it to the renderer's 2D pass.
#include <functional>
#include <vector>

#include "engine/core/WorldSystem.h"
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
  /// The draw list of the latest render phase.
  const UiDrawList& DrawList() const { return drawList; }

  /// After the world's renderer.
  int Order() const override { return 900; }
  void Render() override;

  /// Where the draw list goes in the render phase (the renderer's 2D pass registers here).
  using Submitter = std::function<void(const UiDrawList&)>;
  void SetSubmitter(Submitter value) { submitter = std::move(value); }

 private:
  friend class Canvas;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  std::vector<Canvas*> canvases;
  std::vector<CanvasElements> gathered;
  UiDrawList drawList;
  Submitter submitter;
};

}  // namespace Engine
