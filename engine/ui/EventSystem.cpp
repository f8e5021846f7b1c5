/*
 * Turns the primary button's press and release into pointer events on interface objects.
 * BeginFrame calls Press, which raycasts, picks a target and remembers it in pressed; Release
 * raycasts again, but sends the up event to that remembered target, and a click only if the new
 * hit leads back to it. One event record, pointer, carries data from press to release, and scratch
 * is a result buffer shared with IsPointerOver.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
  std::vector<Handler*> out;
  for (Component* c : object.Components())
    if (auto* h = dynamic_cast<Handler*>(c); h && c->IsActiveAndEnabled()) out.push_back(h);
  return out;
}

/// The hit object or its nearest ancestor with a handler of the kind.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent())
    if (!HandlersOn<Handler>(*o).empty()) return o;
  return nullptr;
}

template <class Handler, class Fn>
void Send(GameObject& object, const char* where, Fn fn) {
  // The list is built before the first call, so a handler that adds or removes components does not
  // change what this loop walks over.
  for (Handler* h : HandlersOn<Handler>(object)) {
    auto* c = dynamic_cast<Component*>(h);
    World::Guard(where, c, [&] { fn(*h); });
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : WorldSystem(world) {}

EventSystem& EventSystem::Current() { return World::Current().GetSystem<EventSystem>(); }

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  const auto& canvases = world.GetSystem<UiSystem>().Gather();
  // Topmost canvas first; within a canvas, last drawn first.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const auto& elements = c->elements;
    for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
      const UiElement& e = elements[static_cast<size_t>(i)];
      if (!e.blocksRaycasts || !e.graphic->RaycastTarget()) continue;
      if (!e.graphic->Contains(data.position)) continue;
      RaycastResult r;
      r.gameObject = Ref<GameObject>(&e.graphic->gameObject());
      r.graphic = e.graphic;
      r.canvas = c->canvas;
      r.sortingOrder = c->canvas->SortingOrder();
      r.depth = i;
      r.screenPosition = data.position;
      results.push_back(std::move(r));
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  PointerEventData data;
  data.position = screenPoint;
  std::vector<RaycastResult> out;
  RaycastAll(data, out);
  return out;
}

bool EventSystem::IsPointerOver(Vector2 screenPoint) {
  PointerEventData data;
  data.position = screenPoint;
  RaycastAll(data, scratch);
  return !scratch.empty();
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOver(Input::MousePosition()); }

void EventSystem::BeginFrame() {
  // Press comes first, so a tap that starts and ends within one frame can still give a click.
  if (Input::GetMouseButtonDown(0)) Press(Input::MousePosition());
  if (Input::GetMouseButtonUp(0)) Release(Input::MousePosition(), Input::PointerCanceled());
}

void EventSystem::Press(Vector2 position) {
  pointer = PointerEventData();
  pointer.position = position;
  pointer.pressPosition = position;
  RaycastAll(pointer, scratch);
  // Taken out of scratch before handlers run, since one that calls IsPointerOver refills it.
  GameObject* hit = scratch.empty() ? nullptr : scratch.front().gameObject.Get();
  if (!scratch.empty()) pointer.pointerCurrentRaycast = scratch.front();
  GameObject* target = FindHandler<IPointerDownHandler>(hit);
  // Tried only when nothing up the chain handles down. Such a target still holds the press, though
  // the Send below finds no handler to call.
  if (!target) target = FindHandler<IPointerClickHandler>(hit);
  pressed = Ref<GameObject>(target);
  pointer.pointerPress = pressed;
  if (target)
    Send<IPointerDownHandler>(*target, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
}

void EventSystem::Release(Vector2 position, bool canceled) {
  pointer.position = position;
  RaycastAll(pointer, scratch);
  GameObject* hit = scratch.empty() ? nullptr : scratch.front().gameObject.Get();
  pointer.pointerCurrentRaycast = scratch.empty() ? RaycastResult() : scratch.front();
  GameObject* target = pressed.Get();
  // Cleared before the handlers run, so PressedObject() is already null inside them, while
  // pointer.pointerPress stays set until both events are sent.
  pressed.Reset();
  if (!target) return;
  Send<IPointerUpHandler>(*target, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
  // The up handler may have destroyed the target, hence the liveness check. Releasing over a
  // button's child label still clicks if the label has no click handler, because the search climbs
  // to the same object.
  if (!canceled && target->IsAlive() && FindHandler<IPointerClickHandler>(hit) == target)
    Send<IPointerClickHandler>(*target, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
  pointer.pointerPress.Reset();
}

}  // namespace Engine
