#include "content/MuteButton.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "kit/sound/MuteToggle.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

constexpr int UI_LAYER = 5;
constexpr int ICON_PIXELS = 128;
constexpr float PI = 3.14159265f;

// A white picture of `n` x `n` pixels whose alpha is the share of each pixel inside `shape`
// (coordinates 0..1 from the bottom left), sampled 4 x 4 times per pixel for smooth edges.
std::shared_ptr<Engine::Sprite> Paint(const std::string& name, int n, const std::function<bool(float, float)>& shape) {
  return UiPictures::Painted(name, n, n, [n, &shape](int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx)
        if (shape((x + (sx + 0.5f) / 4) / n, (y + (sy + 0.5f) / 4) / n)) ++inside;
    return Color{1, 1, 1, inside / 16.0f};
  });
}

// The speaker: a box and a cone opening to the right.
bool Speaker(float u, float v) {
  const float dv = std::abs(v - 0.5f);
  if (u >= 0.10f && u <= 0.29f && dv <= 0.12f) return true;
  if (u < 0.28f || u > 0.50f) return false;
  return dv <= 0.12f + (u - 0.28f) / 0.22f * 0.20f;
}

// Two arcs of sound to the right of the cone.
bool Waves(float u, float v) {
  const float du = u - 0.46f, dv = v - 0.5f;
  if (du <= 0 || std::abs(Engine::Mathf::Atan2(dv, du)) > 50.0f * PI / 180.0f) return false;
  const float r = Engine::Mathf::Hypot(du, dv);
  return (r >= 0.15f && r <= 0.22f) || (r >= 0.30f && r <= 0.37f);
}

// A cross to the right of the cone.
bool Cross(float u, float v) {
  const float du = u - 0.74f, dv = v - 0.5f;
  if (std::abs(du) > 0.16f || std::abs(dv) > 0.16f) return false;
  const float half = 0.05f * std::sqrt(2.0f);  // half the stroke, along each axis
  return std::abs(du - dv) <= half || std::abs(du + dv) <= half;
}

std::shared_ptr<Engine::Sprite> Icon(bool muted) {
  static const auto soundOn =
      Paint("SoundOn", ICON_PIXELS, [](float u, float v) { return Speaker(u, v) || Waves(u, v); });
  static const auto soundOff =
      Paint("SoundOff", ICON_PIXELS, [](float u, float v) { return Speaker(u, v) || Cross(u, v); });
  return muted ? soundOff : soundOn;
}

// A dark, see-through disc with a white rim: the button reads over the sky and over the sea.
std::shared_ptr<Engine::Sprite> Backdrop() {
  static const auto sprite = [] {
    constexpr int N = 128;
    constexpr float RIM = 7;
    return UiPictures::Painted("SoundButton", N, N, [](int x, int y) {
      const float d = Engine::Mathf::Hypot(x + 0.5f - N / 2.0f, y + 0.5f - N / 2.0f);
      const float disc = std::clamp(N / 2.0f - d, 0.0f, 1.0f);
      const float light = std::clamp(d - (N / 2.0f - RIM), 0.0f, 1.0f);  // 0 inside, 1 on the rim
      return Color{0.04f + 0.96f * light, 0.06f + 0.94f * light, 0.12f + 0.88f * light, disc * (0.55f + 0.40f * light)};
    });
  }();
  return sprite;
}

}  // namespace

Tavrel::MuteToggle& MuteButton::Build(GameObject& parent) {
  // Made inactive and shown once every reference is set, so that the switch's Awake sees them
  // under an active parent too.
  GameObject& canvasObject = parent.world().CreateInactiveGameObject("SoundCanvas", &parent.transform());
  canvasObject.SetLayer(UI_LAYER);
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.SetSortingOrder(SORTING_ORDER);
  canvas.SetMatchWidthOrHeight(0);

  GameObject& o =
      UiParts::Pinned(canvasObject, "MuteButton", {0, 1}, {BUTTON_SIZE, BUTTON_SIZE}, {SIDE_MARGIN, -TOP_MARGIN});
  auto& backdrop = UiParts::AddImage(o, Engine::Colors::White, true, Backdrop());
  auto& button = UiParts::AddButton(o, backdrop);

  GameObject& iconObject =
      UiParts::Element(o, "Icon", {BUTTON_SIZE * 0.72f, BUTTON_SIZE * 0.72f}, {BUTTON_SIZE * 0.03f, 0});
  auto& icon = UiParts::AddImage(iconObject, Engine::Colors::White, false);

  auto& toggle = o.AddComponent<Tavrel::MuteToggle>();
  toggle.button = &button;
  toggle.icon = &icon;
  toggle.soundOnSprite = Icon(false);
  toggle.mutedSprite = Icon(true);
  canvasObject.SetActive(true);
  return toggle;
}

}  // namespace Content
