#pragma once
// Canvas: the root of a screen-space interface, drawn over the world. Canvases draw in
// ascending sorting order (equal orders in the order they were enabled), so a canvas of
// order 32767 is above all the interface's (only a pointer's picture, POINTER_SORTING_ORDER,
// goes higher); pointer raycasts visit them topmost first.
//
// Scaling: the interface is laid out in reference pixels (1080 x 1920 by default) and scaled
// to the screen by one factor that matches width and height by `matchWidthOrHeight` (0 =
// width, 1 = height, 0.5 = halfway), blended in log space:
//   scale = exp((1 - m) * ln(screenWidth / refWidth) + m * ln(screenHeight / refHeight))
//         = (screenWidth / refWidth)^(1 - m) * (screenHeight / refHeight)^m
// The canvas's own rectangle is the screen in reference pixels (screen size / scale); its
// Transform sits at the screen centre with that scale, so world positions of elements below
// are screen pixels with the origin at the bottom left.
//
// A Canvas below another canvas is only a plain rectangle: the root canvas draws it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace Engine {

class Graphic;
class RectTransform;

/// One graphic as a canvas sees it this frame.
struct UiElement {
  Graphic* graphic = nullptr;
  /// Product of the canvas groups' alpha above it.
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

class Canvas final : public Component {
 public:
  static constexpr int MAX_SORTING_ORDER = 32767;
  /// Above even the highest canvas of the interface: a picture of the pointer that must never be
  /// covered, whenever the others are made (it should take no taps).
  static constexpr int POINTER_SORTING_ORDER = MAX_SORTING_ORDER + 1;

  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }
  /// Reference pixels; 1080 x 1920 by default.
  Vector2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  /// A canvas of the development build's own tools (the console, simulated ads): drawn unless
  /// the interface hides them (UiSystem::SetDeveloperOnlyShown), as a store video does; it
  /// takes touches either way.
  bool DeveloperOnly() const { return developerOnly; }
  void SetDeveloperOnly(bool value) { developerOnly = value; }
  void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = Mathf::Clamp01(value); }

  /// Screen pixels per reference pixel for the current screen.
  float ScaleFactor() const;
  /// The formula above.
  static float ScaleFor(Vector2 screenSize, Vector2 referenceResolution, float match);
  /// A canvas with no canvas above it.
  bool IsRootCanvas() const;

  RectTransform& rectTransform() const;

  /// Drives the root rectangle from the screen, brings every rectangle below up to date (top
  /// down), and lists the graphics that draw, in drawing order, with their groups' effect.
  void Gather(std::vector<UiElement>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Visit(GameObject& object, CanvasGroup::Effect effect, std::vector<UiElement>& out);
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  bool developerOnly = false;
  mutable RectTransform* rect = nullptr;
};

}  // namespace Engine
