#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Engine {

UiSystem::UiSystem(World& world) : WorldSystem(world) {}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases, &canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases)
    if (c->IsRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  return out;
}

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
  for (const CanvasElements& c : Gather())
    for (const UiElement& e : c.elements) e.graphic->Populate(list, e.alpha);
}

void UiSystem::Render() {
  BuildDrawList(drawList);
  if (submitter) submitter(drawList);
}

}  // namespace Engine
