/*
 * Plays controller states on a transform hierarchy. Evaluate first advances the time of every
 * layer, then applies the layers from the bottom up, and last runs the inverse-kinematics pass on
 * the blended pose. A layer refers to its state by index and keeps unwrapped seconds, which Apply
 * wraps into the clip and CurrentState turns into normalised time. Node lookups are cached by
 * name, by curve and by arm bone, and Rebind drops all three caches together.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/AnimatorSystem.h"
#include "engine/render/TwoBoneIk.h"

namespace Engine {

namespace {

Transform* FindDepthFirst(Transform& node, const std::string& name) {
  if (node.gameObject().Name() == name) return &node;
  for (Transform* child : node.Children())
    if (Transform* found = FindDepthFirst(*child, name)) return found;
  return nullptr;
}

}  // namespace

// Clearing the layers first makes StartLayers rebuild each one; otherwise it would keep their old
// state, time and weight. A null controller leaves no layers.
void Animator::SetController(std::shared_ptr<AnimatorController> value) {
  controller = std::move(value);
  layers.clear();
  StartLayers();
}

// Only appends the layers that are missing, so a controller can gain layers while in use without
// disturbing those already playing. A layer without states gets index -1, for which StateOf
// returns nullptr.
void Animator::StartLayers() {
  if (!controller) return;
  const int count = controller->LayerCount();
  if (static_cast<int>(layers.size()) >= count) return;
  for (int i = static_cast<int>(layers.size()); i < count; ++i) {
    const AnimatorLayer& layer = controller->Layer(i);
    LayerState s;
    s.state = layer.states.empty() ? -1 : 0;
    s.weight = i == 0 ? 1.0f : layer.weight;
    layers.push_back(s);
  }
}

// The pointer leads into the controller's own state list, so it must not be kept across calls that
// may add states; the index in LayerState can be.
const AnimatorState* Animator::StateOf(size_t layer) const {
  if (!controller || layer >= layers.size() || static_cast<int>(layer) >= controller->LayerCount()) return nullptr;
  const auto& states = controller->Layer(static_cast<int>(layer)).states;
  const int i = layers[layer].state;
  return i >= 0 && i < static_cast<int>(states.size()) ? &states[static_cast<size_t>(i)] : nullptr;
}

float Animator::LayerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return 0;
  return layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layers must exist before a weight is stored, or the value would have nowhere to go. Layer 0 is
  // refused below and stays at 1.
  StartLayers();
  if (layer <= 0 || layer >= static_cast<int>(layers.size())) return;
  layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  StartLayers();
  const AnimatorState* s = controller ? controller->FindState(layer, state) : nullptr;
  if (!s || layer >= static_cast<int>(layers.size())) {
    Log::Warning("Animator.Play: no state \"" + state + "\" on layer " + std::to_string(layer) + " of '" +
                 gameObject().Name() + "'");
    return;
  }
  LayerState& l = layers[static_cast<size_t>(layer)];
  const auto& states = controller->Layer(layer).states;
  // The position in the vector is stored instead of the pointer, so it still holds after the list
  // grows and moves.
  l.state = static_cast<int>(s - states.data());
  const float length = s->clip ? s->clip->Length() : 0;
  // Time is kept unwrapped: 2.25 on a 2 second clip stores 4.5 seconds, and CurrentState divides
  // back to 2.25. A state without a clip starts at 0.
  l.time = normalizedTime * length;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return info;
  const LayerState& l = layers[static_cast<size_t>(layer)];
  const AnimatorState* state = StateOf(static_cast<size_t>(layer));
  if (!state) return info;
  info.name = state->name;
  if (state->clip) {
    info.length = state->clip->Length();
    info.loop = state->clip->Looping();
    info.normalizedTime = info.length > 0 ? l.time / info.length : 0;
  }
  return info;
}

void Animator::SetArm(IKGoal goal, const std::string& upper, const std::string& lower, const std::string& hand,
                      const Vector3& bendHint) {
  // The null node slots make the next solve look the bones up by their new names.
  arms[static_cast<int>(goal)] = Arm{upper, lower, hand, bendHint, nullptr, nullptr, nullptr};
}

void Animator::SetIKPosition(IKGoal goal, const Vector3& worldPosition) {
  goals[static_cast<int>(goal)].position = worldPosition;
}

void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  goals[static_cast<int>(goal)].weight = Mathf::Clamp01(weight);
}

int Animator::AddIKListener(IKListener listener) {
  const int id = nextListenerId++;
  listeners.push_back({id, std::move(listener)});
  return id;
}

void Animator::RemoveIKListener(int id) {
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](auto& l) { return l.id == id; }),
                  listeners.end());
}

void Animator::Rebind() {
  bindings.clear();
  for (LayerState& l : layers) {
    l.boundClip = nullptr;
    l.nodes.clear();
  }
  for (Arm& arm : arms) arm.upperNode = arm.lowerNode = arm.handNode = nullptr;
}

// A slot whose node is gone reads as null and falls back to FindNode, which refills it. A name
// that is not found leaves the slot empty, so the search is repeated on the next call.
Transform* Animator::Bound(Ref<Transform>& slot, const std::string& name) {
  if (Transform* t = slot.Get()) return t;
  Transform* found = FindNode(name);
  slot = found;
  return found;
}

Transform* Animator::FindNode(const std::string& name) {
  auto it = bindings.find(name);
  if (it != bindings.end()) {
    if (Transform* t = it->second.Get()) return t;
    bindings.erase(it);
  }
  Transform* found = FindDepthFirst(transform(), name);
  // Only hits are cached, so a node added later under a name that was missing is still found
  // without a Rebind.
  if (found) bindings[name] = Ref<Transform>(found);
  return found;
}

void Animator::Apply(size_t index, bool blend) {
  LayerState& layer = layers[index];
  const AnimatorState* state = StateOf(index);
  const AnimationClip* clip = state && state->clip ? state->clip.get() : nullptr;
  if (!clip) return;
  const float t = clip->Wrap(layer.time);
  const float w = blend ? layer.weight : 1.0f;
  if (w <= 0) return;
  const auto& allCurves = clip->Curves();
  // nodes runs parallel to the clip's curves by index. A different clip, or one that gained a
  // node, would pair curves with the wrong slots, so the slots are emptied and found again.
  if (layer.boundClip != clip || layer.nodes.size() != allCurves.size()) {
    layer.boundClip = clip;
    layer.nodes.assign(allCurves.size(), nullptr);
  }
  for (size_t c = 0; c < allCurves.size(); ++c) {
    const AnimationClip::NodeCurves& curves = allCurves[c];
    Transform* node = Bound(layer.nodes[c], curves.node);
    if (!node) continue;
    const AnimationClip::NodePose pose = AnimationClip::Sample(curves, t);
    // Below full weight the blend starts from the transform as it stands, which holds what lower
    // layers have just written. At weight 0.25, a position x of 0 and a target of 4 give 1.
    if (pose.hasPosition)
      node->SetLocalPosition(w >= 1 ? pose.position : glm::mix(node->LocalPosition(), pose.position, w));
    if (pose.hasRotation) {
      Quaternion target = pose.rotation;
      if (w < 1) {
        Quaternion from = node->LocalRotation();
        // A quaternion and its negative are the same rotation; flipping the sign keeps the blend
        // on the shorter arc.
        if (glm::dot(from, target) < 0) target = -target;
        target = glm::normalize(Slerp(from, target, w));
      }
      node->SetLocalRotation(target);
    }
    if (pose.hasScale) node->SetLocalScale(w >= 1 ? pose.scale : glm::mix(node->LocalScale(), pose.scale, w));
  }
}

void Animator::Evaluate(float deltaTime) {
  StartLayers();
  for (size_t i = 0; i < layers.size(); ++i) {
    LayerState& l = layers[i];
    const AnimatorState* state = StateOf(i);
    if (!state) continue;
    l.time += deltaTime * speed * state->speed;
    const AnimationClip* clip = state->clip.get();
    if (clip && !clip->Looping() && !state->next.empty() && l.time >= clip->Length()) {
      // The time past the end carries into the next state, so no playing time is lost: a 1 second
      // clip at 1.05 enters the next at 0.05. A layer moves on at most once per call, and if the
      // next state is not found it stays where it is.
      const float over = l.time - clip->Length();
      if (const AnimatorState* next = controller->FindState(static_cast<int>(i), state->next)) {
        l.state = static_cast<int>(next - controller->Layer(static_cast<int>(i)).states.data());
        l.time = over;
      }
    }
  }
  // Ascending order matters, because each further layer blends over the pose left by those below
  // it.
  for (size_t i = 0; i < layers.size(); ++i) Apply(i, i > 0);
  SolveIK();
}

void Animator::SolveIK() {
  // Listeners may add or remove listeners while being called, so the loop walks a copy; one
  // removed during the pass can still be called in it.
  const auto current = listeners;
  for (const auto& l : current) World::Guard("OnAnimatorIK", this, [&] { l.listener(*this); });
  for (int g = 0; g < 2; ++g) {
    // Goals are read after the listeners have run, so what they set takes effect in this same
    // pass. An arm never named by SetArm has an empty hand name and is skipped.
    const Goal& goal = goals[g];
    Arm& arm = arms[g];
    if (goal.weight <= 0 || arm.hand.empty()) continue;
    Transform* upper = Bound(arm.upperNode, arm.upper);
    Transform* lower = Bound(arm.lowerNode, arm.lower);
    Transform* hand = Bound(arm.handNode, arm.hand);
    if (!upper || !lower || !hand) continue;
    TwoBoneIk::Solve(*upper, *lower, *hand, goal.position, goal.weight, arm.bendHint);
  }
}

void Animator::OnEnable() {
  StartLayers();
  world().GetSystem<AnimatorSystem>().Register(this);
}

void Animator::OnDisable() {
  // FindSystem may return null, so disabling without a system present does nothing.
  if (AnimatorSystem* system = world().FindSystem<AnimatorSystem>()) system->Unregister(this);
}

}  // namespace Engine
