/*
 * Builds the developer tools' interface in code, under a parent object that the caller supplies.
 * One canvas carries the console tab, the frame rate text and the debug hit area; a second carries
 * the large panels, the A/B test view and the cloud settings. The pattern is the same throughout:
 * create the objects, add the component that drives them, then store pointers to the widgets in
 * its fields. The last step starts the command console and returns its manager. Release builds
 * compile none of it.
 */
#include "content/DevConsole.h"

#if !VELMORANT_RELEASE
#include <string>

#include "content/templates/UiParts.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/dev/ABTestDebugView.h"
#include "game/dev/CloudPanel.h"
#include "game/dev/CommandDebugUI.h"
#include "game/dev/DebugUI.h"
#include "game/dev/FPSTextView.h"
#include "kit/commanddebug/CommandManager.h"

namespace Content {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// The cloud tuning panel over the lower part of the screen (the sky stays in view): a title, a
// row per setting (its name, a slider, its value), a status line and SAVE and CLOSE.
void BuildCloudPanel(GameObject& canvas) {
  using Game::Dev::CloudPanel;
  constexpr float ROW = 80, WIDTH = 1040;
  // Above the simulated banner's band along the bottom edge.
  constexpr float BOTTOM = 210;
  // 150 for the title, the rows, then 240 for the status line and buttons: five rows would give
  // 790. A further row makes the panel taller by ROW without moving the parts below.
  constexpr float HEIGHT = 150 + ROW * CloudPanel::ROW_COUNT + 240;
  // The component sits on the holder and not on the visible root, so the root can be switched off
  // while the component stays active.
  GameObject& holder = UiParts::Fill(canvas, "CloudPanel");
  auto& panel = holder.AddComponent<CloudPanel>();
  GameObject& root = UiParts::Pinned(holder, "Panel", {0.5f, 0}, {WIDTH, HEIGHT}, {0, BOTTOM});
  UiParts::AddImage(root, Color(0.02f, 0.03f, 0.08f, 0.86f), true);  // takes the taps on it
  UiParts::AddText(UiParts::Pinned(root, "Title", {0.5f, 1}, {WIDTH, 110}, {0, -20}), CloudPanel::TITLE, 56,
                   Engine::Colors::White);
  const Color ink(0.85f, 0.9f, 1.0f, 1);
  for (int i = 0; i < CloudPanel::ROW_COUNT; ++i) {
    // Offsets count down from the panel's top edge: row 0 is at -140, row 2 at -300.
    const float y = -140 - ROW * static_cast<float>(i);
    const auto& row = CloudPanel::ROWS[static_cast<size_t>(i)];
    GameObject& line = UiParts::Pinned(root, row.label, {0.5f, 1}, {WIDTH - 60, ROW}, {0, y});
    UiParts::AddText(UiParts::Pinned(line, "Label", {0, 0.5f}, {290, ROW}, {0, 0}), row.label, 42, ink,
                     Engine::TextAnchor::MiddleLeft);
    // The columns share the line's 980 units: label 0 to 290, track 300 to 820, value the last
    // 160. Widening one means narrowing another.
    GameObject& track = UiParts::Pinned(line, "Slider", {0, 0.5f}, {520, ROW - 16}, {300, 0});
    UiParts::AddImage(track, Color(1, 1, 1, 0.14f), true);
    GameObject& fill = UiParts::Fill(track, "Fill");
    // The fill passes false where the track passes true, so taps reach the track, which holds the
    // slider.
    UiParts::AddImage(fill, Color(0.45f, 0.72f, 0.98f, 1), false);
    auto& slider = track.AddComponent<Engine::Slider>();
    slider.SetFillRect(&Engine::RectTransform::Of(fill));
    // Sliders and values are stored by row index, so entry i of both arrays belongs to ROWS[i];
    // reordering one alone would pair a setting with the wrong widget.
    panel.sliders[static_cast<size_t>(i)] = &slider;
    panel.values[static_cast<size_t>(i)] = &UiParts::AddText(
        UiParts::Pinned(line, "Value", {1, 0.5f}, {160, ROW}, {0, 0}), "", 42, ink, Engine::TextAnchor::MiddleRight);
  }
  auto& status = UiParts::AddText(UiParts::Pinned(root, "Status", {0.5f, 0}, {WIDTH - 60, 80}, {0, 150}), "", 34, ink);
  status.SetWrap(true);
  panel.status = &status;
  // The name serves as both object name and caption. At 420 wide and 230 either side of the
  // centre, the two buttons leave a gap of 40.
  auto button = [&](const char* name, float x, const Color& color) -> Engine::Button& {
    return UiParts::TextButton(UiParts::Pinned(root, name, {0.5f, 0}, {420, 110}, {x, 30}), color, name, 52,
                               Engine::Colors::White);
  };
  panel.saveButton = &button("SAVE", -230, Color(0.16f, 0.62f, 0.32f, 1));
  panel.closeButton = &button("CLOSE", 230, Color(0.35f, 0.38f, 0.46f, 1));
  panel.root = &root;
}

}  // namespace

Tavrel::CommandDebug::CommandManager* DevConsole::Build(GameObject& parent) {
  Engine::World& world = parent.world();
  GameObject& canvasObject = world.CreateGameObject("DevTools", &parent.transform());
  canvasObject.SetLayer(5);
  auto& tabCanvas = canvasObject.AddComponent<Engine::Canvas>();
  tabCanvas.SetSortingOrder(TAB_SORTING_ORDER);
  tabCanvas.SetDeveloperOnly(true);
  // The A/B test panel covers the whole screen, above everything, on a canvas of its own.
  GameObject& panelCanvas = world.CreateGameObject("DevPanels", &parent.transform());
  panelCanvas.SetLayer(5);
  auto& panels = panelCanvas.AddComponent<Engine::Canvas>();
  panels.SetSortingOrder(PANEL_SORTING_ORDER);
  panels.SetDeveloperOnly(true);
  // Measured from the top left corner, negative y goes down: the tab covers -300 to -410, and the
  // frame rate text starts 20 below it.
  const Vector2 topLeft(0, 1);

  GameObject& tab = UiParts::Pinned(canvasObject, "Console Tab", topLeft, {180, 110}, {16, -300});
  auto& tabImage = UiParts::AddImage(tab, Color(0.1f, 0.12f, 0.18f, 0.7f), true);
  UiParts::Label(tab, "Label", TAB_LABEL, 52, Engine::Colors::White);

  GameObject& fps = UiParts::Pinned(canvasObject, "FPS", topLeft, {300, 70}, {16, -430});
  auto& fpsView = fps.AddComponent<Game::Dev::FPSTextView>();
  GameObject& fpsLabel = UiParts::Fill(fps, "Label");
  fpsView.label = &UiParts::AddText(fpsLabel, "", 48, Engine::Colors::White, Engine::TextAnchor::MiddleLeft);
  // Only the child with the text is switched off. The view is on the parent, which stays active
  // and holds the pointer to the label.
  fpsLabel.SetActive(false);

  // The A/B test panel: the view sits on a holder, the panel (root) below it.
  GameObject& abHolder = UiParts::Fill(panelCanvas, "ABTestDebug");
  GameObject& panel = UiParts::Fill(abHolder, "Panel");
  auto& panelImage = UiParts::AddImage(panel, Color(0.02f, 0.03f, 0.08f, 0.9f), true);
  auto& view = abHolder.AddComponent<Game::Dev::ABTestDebugView>();
  // The background image fills the panel and doubles as its button, so a tap on any bare part of
  // the panel counts as a press.
  view.background = &UiParts::AddButton(panel, panelImage);
  GameObject& text = UiParts::Fill(panel, "Text");
  Engine::RectTransform::Of(text).SetSizeDelta({-80, -300});
  view.debugText = &UiParts::AddText(text, "", 44, Engine::Colors::White, Engine::TextAnchor::MiddleLeft);
  view.debugText->SetWrap(true);
  view.root = &panel;
  BuildCloudPanel(panelCanvas);

  GameObject& debug = world.CreateGameObject("DebugUI", &canvasObject.transform());
  auto& debugUi = debug.AddComponent<Game::Dev::DebugUI>();
  // The red square does not take taps itself; DebugUI is given its rectangle to work with instead.
  GameObject& hitArea = UiParts::Element(debug, "Hit Area", {200, 200}, {0, 0});
  UiParts::AddImage(hitArea, Color(1, 0, 0, 0.3f), false);
  debugUi.hitArea = &Engine::RectTransform::Of(hitArea);

  auto& commandDebug = tab.AddComponent<Game::Dev::CommandDebugUI>();
  // Set before InitDebug, so that the console already has its tab image when it starts.
  commandDebug.attachment = &tabImage;
  return commandDebug.InitDebug();
}

}  // namespace Content
#endif
