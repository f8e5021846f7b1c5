/*
 * Builds interface objects from code in two steps: a placing function creates the child and sets
 * its rectangle, then an Add function puts a component on it. Pinned and Placed go through Element
 * and then move its anchors, while Fill stretches the child instead. The compound parts chain
 * these calls, and nothing is kept here between calls. The references returned let a builder
 * adjust the object or component further.
 */
#include "content/templates/UiParts.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Content::UiParts {

Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                            Engine::Vector2 position) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(parent.Layer());
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  // Both anchors lie on one point, so the size delta is the element's full size whatever the
  // parent measures.
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return o;
}

Engine::GameObject& Pinned(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 position) {
  // The anchor doubles as the pivot, so {1, 1} puts the child's top right corner on the parent's,
  // and a negative position moves it inwards.
  return Placed(parent, name, anchor, anchor, size, position);
}

Engine::GameObject& Placed(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                           Engine::Vector2 pivot, Engine::Vector2 size, Engine::Vector2 position) {
  Engine::GameObject& o = Element(parent, name, size, position);
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  // Set again after the anchors and pivot, since the position now counts from the new anchor to
  // the new pivot.
  r.SetAnchoredPosition(position);
  return o;
}

Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name) {
  Engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
  o.SetLayer(parent.Layer());
  Engine::RectTransform& r = Engine::RectTransform::Of(o);
  r.SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the size delta is added to the parent's size: zero matches it, and a
  // caller may set {-110, 0} to be 110 narrower.
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return o;
}

Engine::Image& AddImage(Engine::GameObject& object, const Engine::Color& color, bool raycastTarget,
                        std::shared_ptr<Engine::Sprite> sprite) {
  Engine::Image& image = object.AddComponent<Engine::Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(raycastTarget);
  return image;
}

Engine::Text& AddText(Engine::GameObject& object, const std::string& text, float size, const Engine::Color& color,
                      Engine::TextAnchor alignment) {
  Engine::Text& t = object.AddComponent<Engine::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(alignment);
  t.SetColor(color);
  t.SetRaycastTarget(false);
  return t;
}

Engine::Button& AddButton(Engine::GameObject& object, Engine::Graphic& target) {
  // Overrides what AddImage was given, so a builder may pass false there and still get a button
  // that takes taps.
  target.SetRaycastTarget(true);
  Engine::Button& button = object.AddComponent<Engine::Button>();
  button.SetTargetGraphic(&target);
  return button;
}

Engine::Text& Label(Engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                    const Engine::Color& color) {
  return AddText(Fill(parent, name), text, size, color);
}

Engine::Button& TextButton(Engine::GameObject& object, const Engine::Color& color, const std::string& text,
                           float textSize, const Engine::Color& textColor) {
  Engine::Button& button = AddButton(object, AddImage(object, color, true));
  // The label lies over the image but takes no taps, so they reach the button's image.
  Label(object, "Label", text, textSize, textColor);
  return button;
}

Engine::Button& CoverButton(Engine::GameObject& parent, const std::string& name, const Engine::Color& color) {
  Engine::GameObject& o = Fill(parent, name);
  Engine::Button& button = AddButton(o, AddImage(o, color, true));
  // A white state colour leaves the image's own colour untinted.
  button.SetNormalColor(Engine::Colors::White);
  button.SetPressedColor(Engine::Colors::White);
  button.SetDisabledColor(Engine::Colors::White);
  return button;
}

}  // namespace Content::UiParts
