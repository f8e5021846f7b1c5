#include "content/templates/UiParts.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Content::UiParts {

Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                            Engine::Vector2 position) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(parent.Layer());
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return o;
}

Engine::GameObject& Pinned(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 position) {
  Engine::GameObject& o = Element(parent, name, size, position);
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  return o;
}

Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(parent.Layer());
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return o;
}

Engine::Image& AddImage(Engine::GameObject& object, const Engine::Color& color, bool raycastTarget) {
  Engine::Image& image = object.AddComponent<Engine::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(raycastTarget);
  return image;
}

Engine::Text& AddText(Engine::GameObject& object, const std::string& text, float size, const Engine::Color& color) {
  Engine::Text& t = object.AddComponent<Engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(Engine::TextAnchor::MiddleCenter);
  t.SetColor(color);
  t.SetRaycastTarget(false);
  return t;
}

}  // namespace Content::UiParts
