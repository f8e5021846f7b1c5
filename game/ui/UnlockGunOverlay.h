#pragma once
// UnlockGunOverlay: celebrates a gun that has just become buyable. A dimming background fades
// in (0.15 s), then the caption, two effect images (one turning endlessly, 12 s a turn) and a
// live 3D view of the gun: its model, on layer 5 that only the overlay's render camera draws,
// pops in (0.3 s), floats up and down (5 units, 1.5 s) and sways (±20°, 2 s). The full-screen
// button works once the effects have faded in (0.15 s), and its "TAP TO CONTINUE" hint shows
// from then on, never while a tap would be ignored; a tap, or the overlay itself 3 s later,
// closes it: the gun shrinks away (0.3 s), everything is reset (the model destroyed) and the
// close callback is called once.
//
// The gun's model is the "Model" child of the gun's player template; the rest of the template
// (body, controller) is dropped before it ever runs.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/TemplateRef.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Transform;
}  // namespace Engine

namespace Tavrel::HyperCasual {
class CameraImage;
}

namespace Game {

class UnlockGunOverlay final : public Engine::Component {
 public:
  static constexpr int PREVIEW_LAYER = 5;
  static constexpr float AUTO_CLOSE_SECONDS = 3.0f;

  // Scene data.
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Button> backgroundButton;
  Engine::Ref<Engine::GameObject> label;
  Engine::Ref<Engine::Image> effectA;
  Engine::Ref<Engine::Image> effectB;
  Engine::Ref<Engine::RawImage> gunPreviewImage;
  Engine::Ref<Tavrel::HyperCasual::CameraImage> cameraImage;
  Engine::Ref<Engine::Transform> fixedAnchor;
  Engine::Ref<Engine::Transform> animatedAnchor;
  /// One per gun id.
  std::vector<Engine::TemplateRef> gunModelPrefabs;
  Engine::Ref<Engine::GameObject> root;
  /// Shown only while a tap closes the overlay.
  Engine::Ref<Engine::GameObject> continueHint;

  /// Shows gun `gunIndex`; `onClose` is called once when the overlay has closed.
  void Show(int gunIndex, std::function<void()> onClose);
  bool IsShowing() const;
  /// The gun model shown now, if any.
  Engine::GameObject* Model() const;
  /// Makes the "Model" child of `prefab` (the whole instance when it has none) under `parent`.
  /// The template is made under an inactive holder, so none of its components wakes up; only
  /// the model's own wake when it moves under `parent`.
  static Engine::GameObject* MakeModel(const Engine::TemplateRef& prefab, Engine::Transform& parent);

  void Awake() override;
  void Start() override;

 private:
  void Reset();
  Engine::Routine ShowCo(int gunIndex);
  Engine::Routine CloseCo();

  std::function<void()> onClose;
  bool closed = true;
  Engine::RoutineHandle showing;
};

}  // namespace Game
