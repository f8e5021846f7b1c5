#include "content/SaveNoticeBanner.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/ui/SaveFailureNotice.h"

namespace Content {

namespace {

constexpr int UI_LAYER = 5;

Engine::GameObject& Node(Engine::GameObject& parent, const char* name) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(UI_LAYER);
  Engine::RectTransform::Of(o);
  return o;
}

}  // namespace

Tavrel::SaveFailureNotice& SaveNoticeBanner::Build(Engine::GameObject& parent) {
  // Made inactive and shown once every reference is set, so that the notice's Awake sees them.
  Engine::GameObject& canvasObject = parent.world().CreateInactiveGameObject("SaveNoticeCanvas", &parent.transform());
  canvasObject.SetLayer(UI_LAYER);
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.SetSortingOrder(SORTING_ORDER);
  canvas.SetMatchWidthOrHeight(0);

  Engine::GameObject& bar = Node(canvasObject, "SaveNotice");
  Engine::RectTransform& rect = Engine::RectTransform::Of(bar);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({WIDTH, HEIGHT});
  rect.SetAnchoredPosition({0, -TOP});
  auto& backdrop = bar.AddComponent<Engine::Image>();
  backdrop.SetColor({0.04f, 0.06f, 0.09f, 0.88f});
  backdrop.SetRaycastTarget(false);

  Engine::GameObject& label = Node(bar, "Text");
  Engine::RectTransform& labelRect = Engine::RectTransform::Of(label);
  labelRect.SetAnchors({0, 0}, {1, 1});
  labelRect.SetSizeDelta({-80, -40});
  labelRect.SetAnchoredPosition({0, 0});
  auto& text = label.AddComponent<Engine::Text>();
  text.SetFontSize(44);
  text.SetColor({1, 1, 1, 1});
  text.SetAlignment(Engine::TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);

  auto& notice = canvasObject.AddComponent<Tavrel::SaveFailureNotice>();
  notice.root = &bar;
  notice.text = &text;
  canvasObject.SetActive(true);
  return notice;
}

}  // namespace Content
