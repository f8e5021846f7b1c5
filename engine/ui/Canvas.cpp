/*
 * Fits a canvas to the screen and lists the graphics below it. Gather first sets the root
 * rectangle, position and scale, then Visit walks the object tree, refreshing each rectangle
 * before those of its children. Group effects are passed down by value, so one branch never
 * changes its siblings.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Blending logarithms lets opposite ratios cancel: at match 0.5, twice the reference width and
// half its height give exp(0.5 * ln 2 - 0.5 * ln 2) = 1.
float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  // A zero size would break the logarithm or the division; 1 also keeps Gather's division by the
  // scale valid.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float logW = Mathf::Log(screen.x / reference.x);
  const float logH = Mathf::Log(screen.y / reference.y);
  return Mathf::Exp((1.0f - match) * logW + match * logH);
}

float Canvas::ScaleFactor() const {
  return ScaleFor(Vector2(Screen::Width(), Screen::Height()), referenceResolution, matchWidthOrHeight);
}

// A disabled canvas above still counts, since only its presence is tested.
bool Canvas::IsRootCanvas() const {
  for (const GameObject* o = gameObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() const {
  if (!rect) rect = &RectTransform::Of(gameObject());
  return *rect;
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  world().GetSystem<UiSystem>().Register(*this);
  // Pointer events reach canvases only through the event system: make sure there is one.
  world().GetSystem<EventSystem>();
}
void Canvas::OnDisable() { world().GetSystem<UiSystem>().Unregister(*this); }

void Canvas::Gather(std::vector<UiElement>& out) {
  RectTransform& r = rectTransform();
  const float scale = ScaleFactor();
  const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  r.drivenByCanvas = true;
  r.anchorMin = r.anchorMax = r.pivot = Vector2(0.5f, 0.5f);
  r.sizeDelta = screen / scale;
  Transform& t = transform();
  // Written only when they change: a write invalidates every matrix below the canvas.
  const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
  if (t.Position() != centre) t.SetPosition(centre);
  if (t.Rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
  Vector3 parentScale(1, 1, 1);
  if (Transform* p = t.Parent()) parentScale = p->LossyScale();
  auto safe = [](float v) { return std::abs(v) > 1e-12f ? v : 1.0f; };
  // Dividing by the parent's scale cancels it: scale 2 under a parent of 4 is written as 0.5.
  const Vector3 wanted(scale / safe(parentScale.x), scale / safe(parentScale.y), scale / safe(parentScale.z));
  if (t.LocalScale() != wanted) t.SetLocalScale(wanted);
  CanvasGroup::Effect effect;
  // Starts at the parent because Visit applies this object's own groups; counting them here too
  // would turn alpha 0.5 into 0.25.
  if (GameObject* p = gameObject().Parent()) effect = CanvasGroup::EffectOn(*p);
  Visit(gameObject(), effect, out);
}

void Canvas::Visit(GameObject& object, CanvasGroup::Effect effect, std::vector<UiElement>& out) {
  if (!object.ActiveInHierarchy()) return;
  object.ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
    if (!g.Enabled()) return;
    // Reset before this group's own values are combined, so inherited 0.5 and own 0.8 give 0.8,
    // not 0.4.
    if (g.IgnoreParentGroups()) effect = CanvasGroup::Effect();
    effect.alpha *= g.Alpha();
    effect.interactable = effect.interactable && g.Interactable();
    effect.blocksRaycasts = effect.blocksRaycasts && g.BlocksRaycasts();
  });
  if (&object != &gameObject())
    if (auto* r = object.GetComponent<RectTransform>()) r->Refresh();
  // Graphics with zero alpha are listed too.
  object.ForEachComponent<Graphic>([&](Graphic& g) {
    if (g.Enabled()) out.push_back({&g, effect.alpha, effect.blocksRaycasts, effect.interactable});
  });
  for (Transform* child : object.transform().Children()) Visit(child->gameObject(), effect, out);
}

}  // namespace Engine
