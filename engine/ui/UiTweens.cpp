/*
 * Builds each tween from a getter, a setter, an end value and a duration, hands it to the tween
 * core and sets the changed component as its target. The lambdas hold that component by reference
 * and do not keep it alive, so they rely on the tween ending with its target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Tween UiTweens::AnchorPos(RectTransform& r, Vector2 end, float duration) {
  return Tweens::To([&r] { return r.AnchoredPosition(); }, [&r](const Vector2& v) { r.SetAnchoredPosition(v); }, end,
                    duration)
      .SetTarget(r);
}

// Carries x alone, so it has no stale y to write back while another tween moves that axis.
Tween UiTweens::AnchorPosX(RectTransform& r, float end, float duration) {
  return Tweens::To([&r] { return r.AnchoredPosition().x; }, [&r](float v) { r.SetAnchoredPositionX(v); }, end,
                    duration)
      .SetTarget(r);
}

Tween UiTweens::AnchorPosY(RectTransform& r, float end, float duration) {
  return Tweens::To([&r] { return r.AnchoredPosition().y; }, [&r](float v) { r.SetAnchoredPositionY(v); }, end,
                    duration)
      .SetTarget(r);
}

Tween UiTweens::SizeDelta(RectTransform& r, Vector2 end, float duration) {
  return Tweens::To([&r] { return r.SizeDelta(); }, [&r](const Vector2& v) { r.SetSizeDelta(v); }, end, duration)
      .SetTarget(r);
}

Tween UiTweens::Scale(RectTransform& r, const Vector3& end, float duration) {
  return Tweens::To([&r] { return r.LocalScale(); }, [&r](const Vector3& v) { r.SetLocalScale(v); }, end, duration)
      .SetTarget(r);
}

// An end of 1.5 becomes (1.5, 1.5, 1.5); the vector overload sets the target.
Tween UiTweens::Scale(RectTransform& r, float end, float duration) {
  return Scale(r, Vector3(end, end, end), duration);
}

// The end has four components, so alpha moves along with the colour. Engine::Color is spelled out
// because plain Color names this method inside the class.
Tween UiTweens::Color(Graphic& g, const Engine::Color& end, float duration) {
  return Tweens::To([&g] { return g.GetColor(); }, [&g](const Vector4& c) { g.SetColor(c); }, Vector4(end), duration)
      .SetTarget(g);
}

// The end is an alpha alone, although getter and setter pass the whole colour.
Tween UiTweens::Fade(Graphic& g, float alpha, float duration) {
  return Tweens::ToAlpha([&g] { return g.GetColor(); }, [&g](const Engine::Color& c) { g.SetColor(c); }, alpha,
                         duration)
      .SetTarget(g);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Tweens::To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration)
      .SetTarget(group);
}

}  // namespace Engine
