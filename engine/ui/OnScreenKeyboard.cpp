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
//
// A tap that ends on an element marked as opening a field (TextEntryOpener; the web host hands
// their places over every frame, VelmorantTextEntryOffer) makes the field and focuses it in the
// tap's own touchend or mouseup handler, the only place where iOS Safari brings up its
// keyboard for a focus(). Module.velmorantTextEntryPage.pending holds it until the game, taking
// the tap in a frame after, opens its field: VelmorantTextEntryOpen takes over that element,
// focus and all. A pending field that no Open takes over within PENDING_FRAMES frames of the
// game (the tap went to something else) is removed. A touch on the canvas takes the focus from
// an open field (its status becomes 3), as a press outside the field does on the desktop.
// clang-format off
EM_JS(void, VelmorantTextEntryInstall, (), {
  if (Module.velmorantTextEntryPage) return;
  var page = Module.velmorantTextEntryPage = {openers: [], pending: null, starts: {}, mouseStart: false};
  var PENDING_FRAMES = 10;
  page.make = function(multiline) {
    var element = document.createElement(multiline ? "textarea" : "input");
    if (!multiline) element.type = "text";
    element.setAttribute("autocomplete", "off");
    element.setAttribute("autocorrect", "off");
    element.setAttribute("autocapitalize", "off");
    element.setAttribute("spellcheck", "false");
    element.style.cssText = "position:fixed;left:0;right:0;bottom:0;width:100%;box-sizing:border-box;z-index:1000;" +
                            "font:18px sans-serif;padding:10px;border:0;background:rgba(20,20,30,0.92);color:#fff;" +
                            (multiline ? "height:30%;resize:none;" : "");
    var state = {element: element, status: 0, multiline: !!multiline};
    element.addEventListener("keydown", function(e) {
      if (e.key === "Enter" && !multiline) { state.status = 1; e.preventDefault(); element.blur(); }
      else if (e.key === "Escape") { state.status = 2; e.preventDefault(); element.blur(); }
      e.stopPropagation();
    });
    element.addEventListener("blur", function() { if (state.status === 0) state.status = 3; });
    document.body.appendChild(element);
    return state;
  };
  page.remove = function(state) {
    if (state && state.element.parentNode) state.element.parentNode.removeChild(state.element);
  };
  page.expire = function() {
    if (page.pending && ++page.pending.frames > PENDING_FRAMES) {
      page.remove(page.pending.state);
      page.pending = null;
    }
  };
  var canvas = Module.canvas || document.getElementById("canvas");
  if (!canvas) return;
  var at = function(clientX, clientY) {
    var box = canvas.getBoundingClientRect();
    var x = clientX - box.left, y = clientY - box.top;
    for (var i = 0; i < page.openers.length; ++i) {
      var o = page.openers[i];
      if (x >= o.x && y >= o.y && x <= o.x + o.width && y <= o.y + o.height) return o;
    }
    return null;
  };
  var prepare = function(opener) {
    if (page.pending) page.remove(page.pending.state);
    var state = page.make(opener.multiline);
    page.pending = {state: state, frames: 0};
    state.element.focus();
  };
  canvas.addEventListener("touchstart", function(e) {
    // The page's touch handlers keep the browser from moving the focus, so a touch on the game
    // takes it from an open field here, as a click does on the desktop.
    var open = Module.velmorantTextEntry;
    if (open && document.activeElement === open.element) open.element.blur();
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      page.starts[t.identifier] = !!at(t.clientX, t.clientY);
    }
  }, {passive: true});
  canvas.addEventListener("touchend", function(e) {
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      var started = page.starts[t.identifier];
      delete page.starts[t.identifier];
      var end = started ? at(t.clientX, t.clientY) : null;
      if (end) prepare(end);
    }
  });
  canvas.addEventListener("touchcancel", function(e) {
    for (var i = 0; i < e.changedTouches.length; ++i) delete page.starts[e.changedTouches[i].identifier];
  });
  canvas.addEventListener("mousedown", function(e) {
    page.mouseStart = e.button === 0 && !!at(e.clientX, e.clientY);
  });
  window.addEventListener("mouseup", function(e) {
    var started = page.mouseStart;
    page.mouseStart = false;
    var end = e.button === 0 && started ? at(e.clientX, e.clientY) : null;
    if (end) prepare(end);
  }, true);
});
// Where a tap opens a field now: count openers of 5 floats (x, y, width, height in CSS pixels
// from the canvas's top left, multi-line 0 or 1). Called once a frame.
EM_JS(void, VelmorantTextEntryOffer, (const float* data, int count), {
  var page = Module.velmorantTextEntryPage;
  var openers = [];
  for (var i = 0; i < count; ++i) {
    var f = (data >> 2) + i * 5;
    openers.push({x: HEAPF32[f], y: HEAPF32[f + 1], width: HEAPF32[f + 2], height: HEAPF32[f + 3], multiline: HEAPF32[f + 4] !== 0});
  }
  page.openers = openers;
  page.expire();
});
EM_JS(void, VelmorantTextEntryOpen, (const char* text, const char* placeholder, int multiline), {
  var page = Module.velmorantTextEntryPage;
  var state = null;
  if (page.pending) {
    var pending = page.pending.state;
    page.pending = null;
    if (pending.multiline === !!multiline && pending.element.parentNode) state = pending;
    else page.remove(pending);
  }
  var old = Module.velmorantTextEntry;
  if (old && old !== state) page.remove(old);
  if (!state) state = page.make(multiline);
  state.element.value = UTF8ToString(text);
  state.element.placeholder = UTF8ToString(placeholder);
  state.status = 0;
  Module.velmorantTextEntry = state;
  if (document.activeElement !== state.element) state.element.focus();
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
  VelmorantTextEntryInstall();
  VelmorantTextEntryOpen(k->text.c_str(), k->placeholder.c_str(), multiline ? 1 : 0);
#else
  if (system) system->ShowField(k.get());
#endif
  return k;
}

void OnScreenKeyboard::OfferOnPage([[maybe_unused]] const std::vector<PageOpener>& openers) {
#ifdef __EMSCRIPTEN__
  std::vector<float> data;
  data.reserve(openers.size() * 5);
  for (const PageOpener& o : openers) data.insert(data.end(), {o.x, o.y, o.width, o.height, o.multiline ? 1.0f : 0.0f});
  VelmorantTextEntryInstall();
  VelmorantTextEntryOffer(data.data(), static_cast<int>(openers.size()));
#endif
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
  VelmorantTextEntryInstall();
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
