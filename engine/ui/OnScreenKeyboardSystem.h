#pragma once
// OnScreenKeyboardSystem: runs the open OnScreenKeyboard in BeginFrame and, on the desktop and
// headless, draws its field: a band along the bottom of the screen on a canvas of order 32767
// (an object named "OnScreenKeyboard" that survives scene loads).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class OnScreenKeyboard;

class OnScreenKeyboardSystem final : public WorldSystem {
 public:
  explicit OnScreenKeyboardSystem(World& world);
  /// After the event system (a press on the field is an interface press).
  int Order() const override { return -50; }
  void BeginFrame() override;
  /// Shows, refreshes or hides the drawn field for `keyboard` (nullptr hides it).
  void ShowField(const OnScreenKeyboard* keyboard);
  /// The field's root object (desktop), or nullptr while none was made.
  GameObject* Field() const { return field.Get(); }

 private:
  void MakeField();
  Ref<GameObject> field;
};

}  // namespace Engine
