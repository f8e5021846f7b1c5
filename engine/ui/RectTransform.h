#pragma once
// RectTransform: the rectangle of an interface element, a component beside the object's
// Transform. Units are reference pixels of the canvas (see Canvas.h); a rectangle resolves
// against its parent's rectangle:
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   reference point  = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
//   local position   = reference point + anchoredPosition   (written to the Transform, x and y)
// so anchoredPosition is the pivot's offset from the anchors, and anchors that are apart
// stretch the rectangle with its parent. Rect() is in the element's own space, relative to
// its pivot. Local scale and rotation are the Transform's; world corners follow the whole
// Transform chain, so on a screen canvas they are screen pixels (origin bottom left).
//
// The Transform stays the one truth for where things are: moving the Transform (a tween, a
// world position set by game code) moves the anchored position with it; a parent changing
// size, or new anchors or pivot, keeps the anchored position and moves the Transform.
// Canvases bring every rectangle up to date before raycasts and drawing; reading a value
// brings the element up to date against its parent first.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform final : public Component {
 public:
  /// The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vector2 value);
  Vector2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vector2 value);
  /// Both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max);
  /// The point the element is placed, rotated and scaled about: (0,0) bottom left, (1,1) top right.
  Vector2 Pivot() const { return pivot; }
  void SetPivot(Vector2 value);
  /// Offset of the pivot from the anchors' reference point, in reference pixels.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  void SetAnchoredPositionX(float value);
  void SetAnchoredPositionY(float value);
  /// Size beyond what the anchors span (the whole size when both anchors coincide).
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 value);
  /// Sets the size, keeping the anchors (changes sizeDelta).
  void SetSize(Vector2 size);

  /// The rectangle in the element's own space: its pivot at the origin.
  Rect GetRect() const;
  Vector2 Size() const;

  Vector3 LocalScale() const;
  void SetLocalScale(const Vector3& value);
  Quaternion LocalRotation() const;
  void SetLocalRotation(const Quaternion& value);

  /// Corners in world space (screen pixels under a screen canvas): bottom left, top left,
  /// top right, bottom right.
  std::array<Vector3, 4> WorldCorners() const;
  /// The rectangle's matrix from its own space to world space (after bringing the chain up
  /// to date).
  const Matrix4& LocalToWorld() const;

  /// The nearest ancestor's RectTransform, or nullptr.
  RectTransform* ParentRect() const;

  /// Brings this element's Transform up to date with its parent's rectangle (canvases call it
  /// top down every frame; reading values calls it too).
  void Refresh() const;
  /// Refresh of every rectangle from the topmost ancestor down to this one.
  void RefreshChain() const;

  void Awake() override;

 private:
  friend class Canvas;
  Vector2 ComputeReference() const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  mutable Vector2 anchoredPosition{0, 0};
  mutable Vector2 lastLocal{0, 0};
  mutable Vector2 lastReference{0, 0};
  mutable const Transform* lastParent = nullptr;
  mutable bool synced = false;
  bool drivenByCanvas = false;
};

}  // namespace Engine
