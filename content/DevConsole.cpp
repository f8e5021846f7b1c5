#include "content/DevConsole.h"

#if !VELMORANT_RELEASE
#include <string>

#include "content/templates/UiParts.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dev/ABTestDebugView.h"
#include "game/dev/CommandDebugUI.h"
#include "game/dev/DebugUI.h"
#include "game/dev/FPSTextView.h"
#include "kit/commanddebug/CommandManager.h"

namespace Content {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
}  // namespace

Tavrel::CommandDebug::CommandManager* DevConsole::Build(GameObject& parent) {
  Engine::World& world = parent.world();
  GameObject& canvasObject = world.CreateGameObject("DevTools", &parent.transform());
  canvasObject.SetLayer(5);
  canvasObject.AddComponent<Engine::Canvas>().SetSortingOrder(TAB_SORTING_ORDER);
  // The A/B test panel covers the whole screen, above everything, on a canvas of its own.
  GameObject& panelCanvas = world.CreateGameObject("DevPanels", &parent.transform());
  panelCanvas.SetLayer(5);
  panelCanvas.AddComponent<Engine::Canvas>().SetSortingOrder(PANEL_SORTING_ORDER);
  const Vector2 topLeft(0, 1);

  GameObject& tab = UiParts::Pinned(canvasObject, "Console Tab", topLeft, {180, 110}, {16, -300});
  auto& tabImage = UiParts::AddImage(tab, Color(0.1f, 0.12f, 0.18f, 0.7f), true);
  UiParts::Label(tab, "Label", TAB_LABEL, 52, Engine::Colors::White);

  GameObject& fps = UiParts::Pinned(canvasObject, "FPS", topLeft, {300, 70}, {16, -430});
  auto& fpsView = fps.AddComponent<Game::Dev::FPSTextView>();
  GameObject& fpsLabel = UiParts::Fill(fps, "Label");
  fpsView.label = &UiParts::AddText(fpsLabel, "", 48, Engine::Colors::White, Engine::TextAnchor::MiddleLeft);
  fpsLabel.SetActive(false);

  // The A/B test panel: the view sits on a holder, the panel (root) below it.
  GameObject& abHolder = UiParts::Fill(panelCanvas, "ABTestDebug");
  GameObject& panel = UiParts::Fill(abHolder, "Panel");
  auto& panelImage = UiParts::AddImage(panel, Color(0.02f, 0.03f, 0.08f, 0.9f), true);
  auto& view = abHolder.AddComponent<Game::Dev::ABTestDebugView>();
  view.background = &UiParts::AddButton(panel, panelImage);
  GameObject& text = UiParts::Fill(panel, "Text");
  Engine::RectTransform::Of(text).SetSizeDelta({-80, -300});
  view.debugText = &UiParts::AddText(text, "", 44, Engine::Colors::White, Engine::TextAnchor::MiddleLeft);
  view.debugText->SetWrap(true);
  view.root = &panel;

  GameObject& debug = world.CreateGameObject("DebugUI", &canvasObject.transform());
  auto& debugUi = debug.AddComponent<Game::Dev::DebugUI>();
  GameObject& hitArea = UiParts::Element(debug, "Hit Area", {200, 200}, {0, 0});
  UiParts::AddImage(hitArea, Color(1, 0, 0, 0.3f), false);
  debugUi.hitArea = &Engine::RectTransform::Of(hitArea);

  auto& commandDebug = tab.AddComponent<Game::Dev::CommandDebugUI>();
  commandDebug.attachment = &tabImage;
  return commandDebug.InitDebug();
}

}  // namespace Content
#endif
