#pragma once
// UiTweens: tweens of interface values, on the tween core (see Tweens.h for eases, delays,
// loops and sequences). Each belongs to the component it changes, so Tweens::Kill(rect) or
// Tweens::Kill(graphic) finds it and destroying the component ends it:
//   AnchorPos / AnchorPosX / AnchorPosY   anchored position (reference pixels) or one axis
//   SizeDelta                             size delta (reference pixels)
//   Scale                                 local scale, a vector or the same on every axis
//   Color / Fade                          a graphic's colour, or only its alpha
//   Fade (canvas group)                   a canvas group's alpha
// Moves in world space (screen pixels) are the Transform tweens of Tweens.h on the rect's
// Transform; they belong to the Transform.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
 public:
  static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
  static Tween AnchorPosX(RectTransform& rect, float end, float duration);
  static Tween AnchorPosY(RectTransform& rect, float end, float duration);
  static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
  static Tween Scale(RectTransform& rect, const Vector3& end, float duration);
  static Tween Scale(RectTransform& rect, float end, float duration);
  static Tween Color(Graphic& graphic, const Engine::Color& end, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
};

}  // namespace Engine
