/*
 * Builds a canvas with a band of two text lines and a button below it, and subscribes to the
 * button's clicks to swap its colour. Element makes each centred child and AddText puts the text
 * on it; offsets are relative to the parent element's centre, not to the canvas.
 */
#include "engine/ui/ReferenceInterface.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// A centred element of `size` reference pixels, `y` above the canvas centre.
GameObject& Element(World& world, const std::string& name, Transform& parent, Vector2 size, float y) {
  GameObject& o = world.CreateGameObject(name, &parent);
  RectTransform& r = RectTransform::Of(o);
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetSizeDelta(size);
  r.SetAnchoredPosition({0, y});
  return o;
}

Text& AddText(GameObject& o, const std::string& text, float size, const Color& color) {
  Text& t = o.AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(TextAnchor::MiddleCenter);
  t.SetColor(color);
  // Text stays out of raycasts, so a tap on the label hits the button's image under it.
  t.SetRaycastTarget(false);
  return t;
}
}  // namespace

Button& ReferenceInterface::Build(World& world) {
  GameObject& canvasObject = world.CreateGameObject("Canvas");
  canvasObject.SetLayer(5);
  canvasObject.AddComponent<Canvas>();

  // The band spans 410 to 830 above the canvas centre; its caption, 80 above the band's own
  // centre, sits at 620 + 80 = 700.
  GameObject& band = Element(world, "Band", canvasObject.transform(), {1080, 420}, 620);
  Image& bandImage = band.AddComponent<Image>();
  bandImage.SetColor({0.08f, 0.12f, 0.3f, 1});
  bandImage.SetRaycastTarget(false);
  AddText(Element(world, "Caption", band.transform(), {1000, 150}, 80), CAPTION_TEXT, 110, CAPTION);
  AddText(Element(world, "Japanese", band.transform(), {1000, 100}, -80), JAPANESE_TEXT, 60, Colors::White);

  GameObject& buttonObject = Element(world, "Button", canvasObject.transform(), {520, 240}, 0);
  Image& image = buttonObject.AddComponent<Image>();
  image.SetColor(BUTTON_IDLE);
  Button& button = buttonObject.AddComponent<Button>();
  button.SetTargetGraphic(&image);
  AddText(Element(world, "Label", buttonObject.transform(), {520, 240}, 0), "TAP", 90, Colors::White);

  Ref<Image> imageRef(&image);
  // The flag lives on the heap because the subscription uses it after Build has returned; the
  // image is held by a Ref, tested before each use.
  auto clicked = std::make_shared<bool>(false);
  button.OnClickStream()
      .Subscribe([imageRef, clicked] {
        *clicked = !*clicked;
        if (imageRef) imageRef->SetColor(*clicked ? BUTTON_CLICKED : BUTTON_IDLE);
      })
      .AddTo(button);
  return button;
}

}  // namespace Engine
