#pragma once
// TextEntryOpener: marks an interface element whose click opens a text field
// (OnScreenKeyboard::Open), such as the developer console's tab. On the web the host tells the
// page, every frame, where these elements are, so that the page can make and focus the field
// inside the tap's own touchend (or mouseup) handler: iOS Safari shows its on-screen keyboard
// only for a focus given there, and the game takes the tap in its next frame, too late. The
// field the game then opens takes over the element already focused. Desktop and headless
// hosts do not look at it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class TextEntryOpener final : public Component {
 public:
  /// The field this element opens is multi-line (a text area on the web).
  bool Multiline() const { return multiline; }
  void SetMultiline(bool value) { multiline = value; }

  struct Target {
    /// Bounds of the element's rectangle in screen pixels, origin bottom left.
    Rect screenRect;
    bool multiline = false;
  };
  /// The openers of `world` that a tap can reach now: active and enabled, on a graphic that is
  /// a raycast target under a canvas, no canvas group above blocking raycasts or forbidding
  /// interaction, a Button on the object interactable, and the element the topmost hit at its
  /// centre (nothing drawn over it there).
  static std::vector<Target> Collect(World& world);

  void OnEnable() override;
  void OnDisable() override;
  ~TextEntryOpener() override;

 private:
  bool multiline = false;
};

}  // namespace Engine
