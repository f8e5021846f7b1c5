/*
 * Keeps one list of enabled openers for all worlds and, when asked, returns those of a given world
 * that a tap at their centre would reach. Enabling adds an opener and disabling or destroying it
 * removes it, so the list holds no pointer to a dead one. Collect checks component states first
 * and leaves the raycast, which needs the element's screen bounds, for last.
 */
#include "engine/ui/TextEntryOpener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// The live openers of every world (few: one per marked element).
std::vector<TextEntryOpener*>& Live() {
  static std::vector<TextEntryOpener*> live;
  return live;
}

void Forget(TextEntryOpener* opener) { std::erase(Live(), opener); }

// The upright box around the four corners; for a rotated element it is larger than the element,
// about 141 across for a square of 100 turned by 45 degrees.
Rect Bounds(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  Vector2 lo(corners[0]), hi(corners[0]);
  for (const Vector3& c : corners) {
    lo = glm::min(lo, Vector2(c));
    hi = glm::max(hi, Vector2(c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void TextEntryOpener::OnEnable() {
  // The search keeps an opener from being listed, and so reported, twice.
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void TextEntryOpener::OnDisable() { Forget(this); }

TextEntryOpener::~TextEntryOpener() { Forget(this); }

std::vector<TextEntryOpener::Target> TextEntryOpener::Collect(World& world) {
  std::vector<Target> out;
  for (TextEntryOpener* opener : Live()) {
    if (&opener->world() != &world || !opener->IsActiveAndEnabled()) continue;
    GameObject& object = opener->gameObject();
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget() || !graphic->canvas()) continue;
    const CanvasGroup::Effect groups = CanvasGroup::EffectOn(object);
    if (!groups.interactable || !groups.blocksRaycasts) continue;
    if (const Button* button = object.GetComponent<Button>(); button && !button->IsInteractable()) continue;
    const Rect rect = Bounds(graphic->rectTransform());
    if (rect.width <= 0 || rect.height <= 0) continue;
    const auto hits = world.GetSystem<EventSystem>().RaycastAll(rect.Center());
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    // The topmost hit may be an object under the element, such as its label, and still counts as
    // reaching it.
    if (!top || !top->transform().IsChildOf(&object.transform())) continue;
    out.push_back({rect, opener->multiline});
  }
  return out;
}

}  // namespace Engine
