/*
 * Builds the save warning as one small tree: a canvas object that carries the notice, a tinted bar
 * pinned at the top centre, and a text area inside the bar. The notice is handed the bar and the
 * text before the canvas object is activated, and that order must stay.
 */
#include "content/SaveNoticeBanner.h"

#include "content/templates/UiParts.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/SaveFailureNotice.h"

namespace Content {

namespace {
constexpr int UI_LAYER = 5;
}  // namespace

Tavrel::SaveFailureNotice& SaveNoticeBanner::Build(Engine::GameObject& parent) {
  // Made inactive and shown once every reference is set, so that the notice's Awake sees them.
  Engine::GameObject& canvasObject = parent.world().CreateInactiveGameObject("SaveNoticeCanvas", &parent.transform());
  canvasObject.SetLayer(UI_LAYER);
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.SetSortingOrder(SORTING_ORDER);
  canvas.SetMatchWidthOrHeight(0);

  Engine::GameObject& bar = UiParts::Pinned(canvasObject, "SaveNotice", {0.5f, 1}, {WIDTH, HEIGHT}, {0, -TOP});
  UiParts::AddImage(bar, {0.04f, 0.06f, 0.09f, 0.88f}, false);

  Engine::GameObject& label = UiParts::Fill(bar, "Text");
  // The label fills the bar, so a negative size delta insets it: 1000 x 250 less 80 x 40 leaves
  // 920 x 210.
  Engine::RectTransform::Of(label).SetSizeDelta({-80, -40});
  auto& text = UiParts::AddText(label, "", 44, Engine::Colors::White);

  auto& notice = canvasObject.AddComponent<Tavrel::SaveFailureNotice>();
  notice.root = &bar;
  notice.text = &text;
  canvasObject.SetActive(true);
  return notice;
}

}  // namespace Content
