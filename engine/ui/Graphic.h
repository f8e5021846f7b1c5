#pragma once
// Graphic: base of everything an interface draws (Image, RawImage, Text). A graphic has a
// colour (multiplied into what it draws, alpha included), a raycast-target flag (whether the
// pointer hits it) and the RectTransform of its object (added when missing). A graphic draws
// while it is enabled and its object active, under a Canvas; the canvas draws its graphics in
// hierarchy order (parents before children, siblings in order), later ones on top.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class RectTransform;
class UiDrawList;

class Graphic : public Component {
 public:
  /// Colour, linear RGBA 0..1; white by default.
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float value) { color.a = value; }
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }

  RectTransform& rectTransform() const;
  /// The root canvas this graphic draws on, or nullptr.
  Canvas* canvas() const;

  /// A multiplier set by a Button's transition (pressed, disabled); white when none.
  const Color& Tint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }

  /// True when `screenPoint` (screen pixels, origin bottom left) lies inside the rectangle.
  /// Up-to-date layout is assumed (canvases refresh before raycasting).
  virtual bool Contains(Vector2 screenPoint) const;
  /// Appends this graphic's quads in screen pixels; `alpha` is the canvas groups' factor.
  virtual void Populate(UiDrawList& list, float alpha) const;

  void Awake() override;

 protected:
  Graphic() = default;
  /// The rectangle's corners in screen pixels (bottom left, top left, top right, bottom
  /// right), from the current layout.
  void ScreenCorners(Vector2 out[4]) const;
  /// Colour times tint, alpha times `alpha`.
  Color FinalColor(float alpha) const;

 private:
  mutable RectTransform* rect = nullptr;
  Color color = Colors::White;
  Color tint = Colors::White;
  bool raycastTarget = true;
};

}  // namespace Engine
