#include "engine/ui/OnScreenKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenKeyboardSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page side of the field: an element over the bottom of the page; its state is polled.
// status: 0 visible, 1 done, 2 cancelled, 3 focus lost. Its background is not quite opaque: under
// Chromium with software WebGL an opaque element over the canvas left a strip of the same
// height at the canvas's top undrawn (white).
// clang-format off
EM_JS(void, VelmorantTextEntryOpen, (const char* text, const char* placeholder, int multiline), {
  var old = Module.velmorantTextEntry;
  if (old && old.element.parentNode) old.element.parentNode.removeChild(old.element);
  var element = document.createElement(multiline ? "textarea" : "input");
  if (!multiline) element.type = "text";
  element.value = UTF8ToString(text);
  element.placeholder = UTF8ToString(placeholder);
  element.setAttribute("autocomplete", "off");
  element.setAttribute("autocorrect", "off");
  element.setAttribute("autocapitalize", "off");
  element.setAttribute("spellcheck", "false");
  element.style.cssText = "position:fixed;left:0;right:0;bottom:0;width:100%;box-sizing:border-box;z-index:1000;" +
                          "font:18px sans-serif;padding:10px;border:0;background:rgba(20,20,30,0.92);color:#fff;" +
                          (multiline ? "height:30%;resize:none;" : "");
  var state = {element: element, status: 0};
  element.addEventListener("keydown", function(e) {
    if (e.key === "Enter" && !multiline) { state.status = 1; e.preventDefault(); element.blur(); }
    else if (e.key === "Escape") { state.status = 2; e.preventDefault(); element.blur(); }
    e.stopPropagation();
  });
  element.addEventListener("blur", function() { if (state.status === 0) state.status = 3; });
  document.body.appendChild(element);
  Module.velmorantTextEntry = state;
  element.focus();
});
EM_JS(int, VelmorantTextEntryStatus, (), {
  var s = Module.velmorantTextEntry;
  return s ? s.status : 3;
});
EM_JS(int, VelmorantTextEntryTextLength, (), {
  var s = Module.velmorantTextEntry;
  return s ? lengthBytesUTF8(s.element.value) : 0;
});
EM_JS(void, VelmorantTextEntryCopyText, (char* buffer, int capacity), {
  var s = Module.velmorantTextEntry;
  stringToUTF8(s ? s.element.value : "", buffer, capacity);
});
EM_JS(void, VelmorantTextEntrySetText, (const char* text), {
  var s = Module.velmorantTextEntry;
  if (s) s.element.value = UTF8ToString(text);
});
EM_JS(void, VelmorantTextEntryClose, (), {
  var s = Module.velmorantTextEntry;
  if (s && s.element.parentNode) s.element.parentNode.removeChild(s.element);
  Module.velmorantTextEntry = null;
});
// clang-format on
#endif

namespace Engine {

namespace {
std::shared_ptr<OnScreenKeyboard>& Slot() {
  static std::shared_ptr<OnScreenKeyboard> current;
  return current;
}

#ifndef __EMSCRIPTEN__
void RemoveLastCharacter(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}
#endif

OnScreenKeyboardSystem* System() {
  return World::HasCurrent() ? &World::Current().GetSystem<OnScreenKeyboardSystem>() : nullptr;
}

}  // namespace

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(std::string text, std::string placeholder, bool multiline) {
  if (auto old = Slot(); old && old->Active()) old->Close(KeyboardStatus::LostFocus);
  auto k = std::shared_ptr<OnScreenKeyboard>(new OnScreenKeyboard());
  k->text = std::move(text);
  k->placeholder = std::move(placeholder);
  k->multiline = multiline;
  Slot() = k;
  // The system is made now, so that the field is run from the next frame on.
  [[maybe_unused]] auto* system = System();
#ifdef __EMSCRIPTEN__
  VelmorantTextEntryOpen(k->text.c_str(), k->placeholder.c_str(), multiline ? 1 : 0);
#else
  if (system) system->ShowField(k.get());
#endif
  return k;
}

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Current() {
  auto k = Slot();
  return k && k->Active() ? k : nullptr;
}

void OnScreenKeyboard::SetText(std::string value) {
  text = std::move(value);
  if (!Active()) return;
#ifdef __EMSCRIPTEN__
  VelmorantTextEntrySetText(text.c_str());
#else
  if (auto* s = System()) s->ShowField(this);
#endif
}

void OnScreenKeyboard::SetActive(bool value) {
  if (value == Active()) return;
  if (!value) {
    Close(KeyboardStatus::LostFocus);
    return;
  }
  // Reopening: this becomes the open field again.
  if (auto other = Slot(); other.get() != this && other && other->Active()) other->Close(KeyboardStatus::LostFocus);
  Slot() = shared_from_this();
  status = KeyboardStatus::Visible;
#ifdef __EMSCRIPTEN__
  VelmorantTextEntryOpen(text.c_str(), placeholder.c_str(), multiline ? 1 : 0);
#else
  if (auto* s = System()) s->ShowField(this);
#endif
}

void OnScreenKeyboard::Close(KeyboardStatus s) {
  if (!Active()) return;
  status = s;
#ifdef __EMSCRIPTEN__
  VelmorantTextEntryClose();
#else
  if (auto* sys = System()) sys->ShowField(nullptr);
#endif
}

void OnScreenKeyboard::ProcessFrame() {
  if (!Active()) return;
#ifdef __EMSCRIPTEN__
  std::string value(static_cast<size_t>(VelmorantTextEntryTextLength()), '\0');
  VelmorantTextEntryCopyText(value.data(), static_cast<int>(value.size()) + 1);
  text = std::move(value);
  switch (VelmorantTextEntryStatus()) {
    case 0: break;
    case 1: Close(KeyboardStatus::Done); break;
    case 2: Close(KeyboardStatus::Canceled); break;
    default: Close(KeyboardStatus::LostFocus); break;
  }
#else
  bool changed = false;
  for (char c : Input::InputString()) {
    if (static_cast<unsigned char>(c) < 0x20) continue;
    text += c;
    changed = true;
  }
  if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
    RemoveLastCharacter(text);
    changed = true;
  }
  if (Input::GetKeyDown(Key::Escape)) {
    Close(KeyboardStatus::Canceled);
    return;
  }
  if (Input::GetKeyDown(Key::Enter)) {
    if (!multiline) {
      Close(KeyboardStatus::Done);
      return;
    }
    text += '\n';
    changed = true;
  }
  auto* sys = System();
  if (sys && Input::GetMouseButtonDown(0)) {
    // A press anywhere but on the field takes the focus away.
    bool onField = false;
    for (const RaycastResult& r : World::Current().GetSystem<EventSystem>().RaycastAll(Input::MousePosition()))
      if (GameObject* o = r.gameObject.Get(); o && sys->Field() && o->transform().IsChildOf(&sys->Field()->transform()))
        onField = true;
    if (!onField) {
      Close(KeyboardStatus::LostFocus);
      return;
    }
  }
  if (changed && sys) sys->ShowField(this);
#endif
}

}  // namespace Engine
