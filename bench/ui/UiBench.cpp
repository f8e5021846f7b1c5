// The interface's CPU cost per frame: 300 elements laid out, raycast and drawn; 50 texts whose
// strings change every frame. Headless (null render back end), simulated clock.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Engine;

// 300 elements in 30 panels of 10 (an image panel with a canvas group, 6 images, 2 buttons and
// 2 short labels each), spread over three canvases.
struct Scene300 {
  Scene300() {
    Screen::SetSize(1080, 1920);
    for (int c = 0; c < 3; ++c) {
      auto& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
      // The canvases get orders 0, 10 and 20, so no two of them tie when they are stacked.
      canvas.SetSortingOrder(c * 10);
      for (int p = 0; p < 10; ++p) {
        auto& panel = world.CreateGameObject("Panel", &canvas.transform()).AddComponent<Image>();
        panel.gameObject().AddComponent<CanvasGroup>();
        // The panels form two rows of five. One is 0.3 of the canvas wide but starts just 0.1
        // after its neighbour, so they overlap and a point can lie on several. Canvas 1, panel 7
        // is column 2, row 1: from (0.2, 0.3) to (0.5, 0.7). The canvas index moves the bottom
        // edge and not the top, so the anchored heights are 0.5, 0.4 and 0.3 on canvases 0, 1 and
        // 2.
        panel.rectTransform().SetAnchors(
            {0.1f * static_cast<float>(p % 5), 0.2f * static_cast<float>(p / 5) + 0.1f * static_cast<float>(c)},
            {0.1f * static_cast<float>(p % 5) + 0.3f, 0.2f * static_cast<float>(p / 5) + 0.5f});
        panel.rectTransform().SetSizeDelta({-10, -10});
        // Items 0 to 5 are plain images, 6 and 7 are buttons and 8 is the one label. With the
        // panel's own image that makes ten elements, and 3 x 10 x 10 gives the 300.
        for (int i = 0; i < 9; ++i) {
          auto& o = world.CreateGameObject("Item", &panel.transform());
          if (i < 6) {
            auto& img = o.AddComponent<Image>();
            img.rectTransform().SetAnchors({0.15f * static_cast<float>(i), 0},
                                           {0.15f * static_cast<float>(i) + 0.1f, 0.5f});
            img.rectTransform().SetSizeDelta({0, 0});
            img.SetColor({0.2f, 0.4f, 0.8f, 0.9f});
          } else if (i < 8) {
            auto& img = o.AddComponent<Image>();
            o.AddComponent<Button>();
            // Item 7 spans 0.5 to 0.95 across and 0.5 to 0.75 up, above the images in the lower
            // half and below the label in the top quarter, so items of one panel do not overlap.
            img.rectTransform().SetAnchors({0.5f * static_cast<float>(i - 6), 0.5f},
                                           {0.5f * static_cast<float>(i - 6) + 0.45f, 0.75f});
            img.rectTransform().SetSizeDelta({0, 0});
          } else {
            auto& label = o.AddComponent<Text>();
            label.rectTransform().SetAnchors({0, 0.75f}, {1, 1});
            label.rectTransform().SetSizeDelta({0, 0});
            label.SetFontSize(36);
            label.SetText("Lv. " + std::to_string(c * 10 + p));
            label.SetAlignment(TextAnchor::MiddleCenter);
          }
        }
      }
    }
    // Stepping here keeps one-time work of the first frames out of the timings, because the scene
    // is built before a benchmark enters its loop.
    world.Step(2);
  }
  // Members are built before the constructor's body runs, so the world already exists when the
  // body fills it. References taken from it are good only while the scene lives.
  World world;
};

void BM_Ui300_LayoutRaycastDraw(benchmark::State& state) {
  Scene300 scene;
  UiSystem& ui = scene.world.GetSystem<UiSystem>();
  EventSystem& events = scene.world.GetSystem<EventSystem>();
  // The list and the hits live outside the loop, so their storage can carry over from one
  // iteration to the next.
  UiDrawList list;
  std::vector<RaycastResult> hits;
  PointerEventData pointer;
  pointer.position = {540, 960};
  for (auto _ : state) {
    events.RaycastAll(pointer, hits);
    ui.BuildDrawList(list);
    // Without these two calls the compiler could treat the results as unused and drop work that is
    // meant to be timed.
    benchmark::DoNotOptimize(hits.data());
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["quads"] = static_cast<double>(list.QuadCount());
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_Ui300_LayoutRaycastDraw)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same scene: the event system, tweens and the interface's
// overlay through the null render back end.
void BM_Ui300_WholeFrame(benchmark::State& state) {
  Scene300 scene;
  // With the draw list a window would draw (a headless frame lays out only).
  scene.world.GetSystem<RenderSystem>().SetCountWithoutDrawing(true);
  for (auto _ : state) scene.world.Step(1);
}
BENCHMARK(BM_Ui300_WholeFrame)->Unit(benchmark::kMicrosecond);

void BM_Ui300_LayoutOnly(benchmark::State& state) {
  Scene300 scene;
  UiSystem& ui = scene.world.GetSystem<UiSystem>();
  // Gathers the elements with no raycast and no draw list, for comparison with
  // BM_Ui300_LayoutRaycastDraw.
  for (auto _ : state) benchmark::DoNotOptimize(ui.Gather().data());
}
BENCHMARK(BM_Ui300_LayoutOnly)->Unit(benchmark::kMicrosecond);

// 50 labels (kill texts, counters) whose strings change every frame, laid out and drawn.
void BM_Text50_ChangedEveryFrame(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  World world;
  auto& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
  std::vector<Text*> texts;
  for (int i = 0; i < 50; ++i) {
    auto& t = world.CreateGameObject("Label", &canvas.transform()).AddComponent<Text>();
    // Fifty strips of 0.02 fill the canvas from bottom to top; label 49 ends at 1.
    t.rectTransform().SetAnchors({0, 0.02f * static_cast<float>(i)}, {1, 0.02f * static_cast<float>(i) + 0.02f});
    t.rectTransform().SetSizeDelta({0, 0});
    t.SetFontSize(48);
    texts.push_back(&t);
  }
  UiSystem& ui = world.GetSystem<UiSystem>();
  UiDrawList list;
  const char* words[] = {"DOUBLE KILL", "TRIPLE COMBO", "HEADSHOT", "KILLING SPREE", "コマンドを打って"};
  std::uint64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    // In frame 1 label 0 reads "TRIPLE COMBO +7", in frame 2 "HEADSHOT +14": both word and number
    // move on, so no label keeps its string. Building the strings is part of the measured time.
    for (size_t i = 0; i < texts.size(); ++i)
      texts[i]->SetText(std::string(words[(frame + i) % 5]) + " +" + std::to_string(frame * 7 + i));
    ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["quads"] = static_cast<double>(list.QuadCount());
}
BENCHMARK(BM_Text50_ChangedEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
