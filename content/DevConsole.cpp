#include "content/DevConsole.h"

#if !VELMORANT_RELEASE
#include <string>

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

GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 size, Vector2 position) {
  GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  auto& rect = Engine::RectTransform::Of(o);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return o;
}

Engine::Text& Label(GameObject& o, const std::string& text, float size, Engine::TextAnchor alignment) {
  auto& t = o.AddComponent<Engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(alignment);
  t.SetColor(Engine::Colors::White);
  t.SetRaycastTarget(false);
  return t;
}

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

  GameObject& tab = Element(canvasObject, "Console Tab", topLeft, topLeft, topLeft, {180, 110}, {16, -300});
  auto& tabImage = tab.AddComponent<Engine::Image>();
  tabImage.SetColor(Color(0.1f, 0.12f, 0.18f, 0.7f));
  Label(Element(tab, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), TAB_LABEL, 52,
        Engine::TextAnchor::MiddleCenter);

  GameObject& fps = Element(canvasObject, "FPS", topLeft, topLeft, topLeft, {300, 70}, {16, -430});
  auto& fpsView = fps.AddComponent<Game::Dev::FPSTextView>();
  GameObject& fpsLabel = Element(fps, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fpsView.label = &Label(fpsLabel, "", 48, Engine::TextAnchor::MiddleLeft);
  fpsLabel.SetActive(false);

  // The A/B test panel: the view sits on a holder, the panel (root) below it.
  GameObject& abHolder = Element(panelCanvas, "ABTestDebug", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject& panel = Element(abHolder, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& panelImage = panel.AddComponent<Engine::Image>();
  panelImage.SetColor(Color(0.02f, 0.03f, 0.08f, 0.9f));
  auto& view = abHolder.AddComponent<Game::Dev::ABTestDebugView>();
  view.background = &panel.AddComponent<Engine::Button>();
  view.background->SetTargetGraphic(&panelImage);
  view.debugText = &Label(Element(panel, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -300}, {0, 0}), "", 44,
                          Engine::TextAnchor::MiddleLeft);
  view.debugText->SetWrap(true);
  view.root = &panel;

  GameObject& debug = world.CreateGameObject("DebugUI", &canvasObject.transform());
  auto& debugUi = debug.AddComponent<Game::Dev::DebugUI>();
  GameObject& hitArea = Element(debug, "Hit Area", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  auto& hitImage = hitArea.AddComponent<Engine::Image>();
  hitImage.SetColor(Color(1, 0, 0, 0.3f));
  hitImage.SetRaycastTarget(false);
  debugUi.hitArea = &Engine::RectTransform::Of(hitArea);

  auto& commandDebug = tab.AddComponent<Game::Dev::CommandDebugUI>();
  commandDebug.attachment = &tabImage;
  return commandDebug.InitDebug();
}

}  // namespace Content
#endif
