/*
 * Resolves an element's rectangle against its nearest ancestor that has one, and keeps the
 * object's Transform and the anchored position in step. Refresh works both ways: x and y that
 * differ from what it last wrote count as an outside move and go into the anchored position, then
 * reference point plus anchored position is written back. The setters of anchors, pivot and
 * anchored position call it before the change to take in such moves, and after it to apply the new
 * values. Sizes are worked out up the parent chain at each call, not stored.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  // A new element sits at its anchors (anchored position 0) until told otherwise.
  Refresh();
}

RectTransform* RectTransform::ParentRect() const {
  for (Transform* p = transform().Parent(); p; p = p->Parent())
    if (auto* r = p->gameObject().GetComponent<RectTransform>()) return r;
  return nullptr;
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = drivenByCanvas ? nullptr : ParentRect();
  const Vector2 parentSize = parent ? parent->Size() : Vector2(0, 0);
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// For the same parent with its pivot in the middle, Min().x is -200; anchors 0.25 and 0.75 with
// this pivot at 0 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::ComputeReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return Vector2(0, 0);
  const Rect p = parent->GetRect();
  const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return p.Min() + p.Size() * anchor;
}

void RectTransform::Refresh() const {
  if (drivenByCanvas) return;
  Transform& t = transform();
  const Vector3 local = t.LocalPosition();
  const Vector2 localXY(local.x, local.y);
  // A changed parent is not read as a move, so reparenting keeps the anchored position; before the
  // first sync there is no earlier position to compare with.
  if (synced && t.Parent() == lastParent && localXY != lastLocal) {
    // Someone moved the Transform: the anchored position follows.
    anchoredPosition = localXY - lastReference;
  }
  const Vector2 reference = ComputeReference();
  const Vector2 wanted = reference + anchoredPosition;
  if (wanted != localXY) t.SetLocalPosition(Vector3(wanted.x, wanted.y, local.z));
  lastLocal = wanted;
  lastReference = reference;
  lastParent = t.Parent();
  synced = true;
}

void RectTransform::RefreshChain() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Refresh();
}

Vector2 RectTransform::AnchoredPosition() const {
  Refresh();
  return anchoredPosition;
}

// Without the first Refresh, a pending move of the Transform would be found by the second one and
// overwrite the value just set.
void RectTransform::SetAnchoredPosition(Vector2 value) {
  Refresh();
  anchoredPosition = value;
  Refresh();
}
void RectTransform::SetAnchoredPositionX(float value) { SetAnchoredPosition(Vector2(value, AnchoredPosition().y)); }
void RectTransform::SetAnchoredPositionY(float value) { SetAnchoredPosition(Vector2(AnchoredPosition().x, value)); }

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Refresh();
  anchorMin = min;
  anchorMax = max;
  Refresh();
}
void RectTransform::SetPivot(Vector2 value) {
  Refresh();
  pivot = value;
  Refresh();
}
// No Refresh is needed, since the reference point depends on the parent's size and not on this
// one.
void RectTransform::SetSizeDelta(Vector2 value) { sizeDelta = value; }
void RectTransform::SetSize(Vector2 size) {
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent && !drivenByCanvas ? parent->Size() : Vector2(0, 0);
  sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

Vector3 RectTransform::LocalScale() const { return transform().LocalScale(); }
void RectTransform::SetLocalScale(const Vector3& value) { transform().SetLocalScale(value); }
Quaternion RectTransform::LocalRotation() const { return transform().LocalRotation(); }
void RectTransform::SetLocalRotation(const Quaternion& value) { transform().SetLocalRotation(value); }

const Matrix4& RectTransform::LocalToWorld() const {
  RefreshChain();
  return transform().LocalToWorldMatrix();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Matrix4& m = LocalToWorld();
  const Rect r = GetRect();
  const Vector2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  std::array<Vector3, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0, 1));
  return out;
}

}  // namespace Engine
