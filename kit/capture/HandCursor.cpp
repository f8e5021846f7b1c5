/*
 * Turns pointer presses into a small pose record and draws it as a hand picture and a ring. Press,
 * Move and Release, called from LateUpdate or from outside, set the touch point and the pressed
 * flag. LateUpdate then steps the press and ring timers, and Show copies the result to the scene
 * objects. Switching off resets the pose, so the hand stays hidden until a new press.
 */
#include "kit/capture/HandCursor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/capture/HandCursorSettings.h"

namespace Tavrel::Capture {

namespace {

constexpr Engine::Color PRESSED_TINT{0.86f, 0.86f, 0.9f, 1};

// Smoothstep: the slope is zero at both ends, so motions start and stop gently; 0.25 gives about
// 0.16, 0.5 stays 0.5.
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void HandCursor::Apply(const HandCursorSettings& settings, Engine::Vector2 pictureAspect) {
  // A picture of zero height counts as square; aspect 0.8 with size 240 gives a hand of 192 x 240.
  const float aspect = pictureAspect.y > 0 ? pictureAspect.x / pictureAspect.y : 1.0f;
  size = {settings.size * aspect, settings.size};
  offset = settings.offset;
  SetOn(settings.handCursor);
}

void HandCursor::SetOn(bool value) {
  on = value;
  if (!on) {
    touched = false;
    pose = Pose{};
  }
  Show();
}

void HandCursor::Press(Engine::Vector2 point) {
  if (!on) return;
  touched = true;
  pose.visible = true;
  pose.pressed = true;
  pose.point = point;
  // Restarts the ring even while one is running. The press amount is left alone, so a quick second
  // tap carries on from where the release had got to.
  pose.ripple = 0;
}

void HandCursor::Move(Engine::Vector2 point) {
  if (on && touched) pose.point = point;
}

void HandCursor::Release(Engine::Vector2 point) {
  if (!on || !touched) return;
  pose.pressed = false;
  pose.point = point;
}

void HandCursor::Awake() { Show(); }

void HandCursor::LateUpdate() {
  if (!on) return;
  if (followsInput) {
    const Engine::Vector2 point = Engine::Input::MousePosition();
    if (Engine::Input::GetMouseButtonDown(0))
      Press(point);
    else if (Engine::Input::GetMouseButtonUp(0))
      Release(point);
    else if (Engine::Input::GetMouseButton(0))
      Move(point);
  }
  const float dt = Engine::Time::UnscaledDeltaTime();
  if (pose.pressed)
    pose.press = std::min(1.0f, pose.press + dt / PRESS_SECONDS);
  else
    pose.press = std::max(0.0f, pose.press - dt / RELEASE_SECONDS);
  if (pose.ripple >= 0) {
    pose.ripple += dt / RIPPLE_SECONDS;
    if (pose.ripple >= 1) pose.ripple = -1;
  }
  Show();
}

void HandCursor::Show() {
  Engine::GameObject* r = root.Get();
  if (!r) return;
  const bool visible = on && pose.visible;
  if (r->ActiveSelf() != visible) r->SetActive(visible);
  if (!visible) return;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Screen pixels become canvas units: at scale 2, (540, 960) becomes (270, 480).
  const Engine::Vector2 point = scale > 0 ? pose.point / scale : pose.point;
  const float press = Ease(pose.press);
  if (Engine::Image* picture = hand.Get()) {
    auto& rect = Engine::RectTransform::Of(picture->gameObject());
    // With the pivot on the tip the picture shrinks towards the tip, so resizing does not shift it
    // off the point.
    rect.SetPivot(tip);
    rect.SetSizeDelta(size * Engine::Mathf::Lerp(1.0f, PRESSED_SCALE, press));
    rect.SetAnchoredPosition(point + offset + Engine::Vector2(0, LIFT * (1 - press)));
    const Engine::Color tint = Engine::Colors::White + (PRESSED_TINT - Engine::Colors::White) * press;
    picture->SetColor(tint);
  }
  if (Engine::Image* ring = ripple.Get()) {
    const bool shown = pose.ripple >= 0;
    if (ring->gameObject().ActiveSelf() != shown) ring->gameObject().SetActive(shown);
    if (shown) {
      auto& rect = Engine::RectTransform::Of(ring->gameObject());
      // For a hand 240 high the ring grows from 57.6 to 192.
      const float diameter = size.y * RIPPLE_SIZE * Engine::Mathf::Lerp(0.3f, 1.0f, Ease(pose.ripple));
      rect.SetSizeDelta({diameter, diameter});
      rect.SetAnchoredPosition(point + offset);
      ring->SetColor({1, 1, 1, 0.85f * (1 - pose.ripple)});
    }
  }
}

}  // namespace Tavrel::Capture
