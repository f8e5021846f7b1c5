#pragma once
// Animator: plays the states of an AnimatorController on the hierarchy under its object.
// Clip curves find their nodes by name among the object and its descendants (depth first;
// the first match wins; bindings are cached until Rebind()).
//
// Every frame in the Animate phase (after Update and the frame's routines, before tweens and
// LateUpdate), for each enabled animator: the time of each layer's current state advances by
// delta time x Speed() x the state's speed; layer 0 sets the local poses of the nodes its
// clip animates, further layers blend over it by their weight; then the inverse-kinematics
// pass: IK listeners are called (they set hand goals with SetIKPosition and
// SetIKPositionWeight), and every arm with a goal weight above 0 is solved (TwoBoneIk).
// Goals and weights persist until changed.
//
// Normalised time counts whole loops: 2.25 is a quarter into the third loop; a non-looping
// state keeps counting past 1 while holding its last pose (unless it moves on to its next).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

namespace Engine {

class Transform;

/// The current state of a layer.
struct AnimatorStateInfo {
  std::string name;
  /// Whole loops plus the fraction of the current one (0 for a state without length).
  float normalizedTime = 0;
  /// The clip's length in seconds.
  float length = 0;
  bool loop = false;
  bool IsName(const std::string& state) const { return name == state; }
};

enum class IKGoal { LeftHand = 0, RightHand = 1 };

class Animator final : public Component {
 public:
  using IKListener = std::function<void(Animator& animator)>;

  Animator() = default;
  explicit Animator(std::shared_ptr<AnimatorController> controller) : controller(std::move(controller)) {}

  const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
  /// Sets the controller; each layer starts at its first state, from its beginning.
  void SetController(std::shared_ptr<AnimatorController> value);

  /// Multiplies the playing speed of every layer (1 by default; 0 freezes).
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  /// Switches `layer` to `state`, from `normalizedTime` (0: its start; 0.5: halfway). An
  /// unknown state or layer is logged as a warning and changes nothing. The pose follows in
  /// the next Animate phase; CurrentState() tells the new state at once.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  /// The layer's current state (empty name without a controller or state).
  AnimatorStateInfo CurrentState(int layer = 0) const;

  /// Names the bones of an arm: upper arm, forearm, hand (nodes under this object).
  void SetArm(IKGoal goal, const std::string& upper, const std::string& lower, const std::string& hand,
              const Vector3& bendHint = Vector3(0, -1, 0));
  void SetIKPosition(IKGoal goal, const Vector3& worldPosition);
  Vector3 IKPosition(IKGoal goal) const { return goals[static_cast<int>(goal)].position; }
  /// 0 leaves the animated pose, 1 reaches the goal.
  void SetIKPositionWeight(IKGoal goal, float weight);
  float IKPositionWeight(IKGoal goal) const { return goals[static_cast<int>(goal)].weight; }
  /// Called in every IK pass, after sampling and before solving. Returns an id.
  int AddIKListener(IKListener listener);
  void RemoveIKListener(int id);

  /// Advances by `deltaTime` seconds and applies the pose and the IK pass (what the Animate
  /// phase calls; tools and tests may call it directly).
  void Evaluate(float deltaTime);
  /// Forgets cached node bindings (after renaming or rebuilding the hierarchy).
  void Rebind();
  /// The node a clip curve of this name drives, or nullptr.
  Transform* FindNode(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;  // index into the controller layer's states
    float time = 0;  // seconds since the state started (unwrapped)
    float weight = 1;
    // The nodes of the clip last applied, curve by curve, found once per clip (a node gone
    // since is looked up again).
    const AnimationClip* boundClip = nullptr;
    std::vector<Ref<Transform>> nodes;
  };
  struct Arm {
    std::string upper, lower, hand;
    Vector3 bendHint{0, -1, 0};
    Ref<Transform> upperNode, lowerNode, handNode;  // found once
  };
  /// The node of `name` held in `slot`, found (and kept there) when the slot holds none.
  Transform* Bound(Ref<Transform>& slot, const std::string& name);
  struct Goal {
    Vector3 position{0, 0, 0};
    float weight = 0;
  };
  void StartLayers();
  const AnimatorState* StateOf(size_t layer) const;
  void Apply(size_t index, bool blend);
  void SolveIK();

  std::shared_ptr<AnimatorController> controller;
  std::vector<LayerState> layers;
  float speed = 1.0f;
  std::unordered_map<std::string, Ref<Transform>> bindings;
  Arm arms[2];
  Goal goals[2];
  struct ListenerEntry {
    int id;
    IKListener listener;
  };
  std::vector<ListenerEntry> listeners;
  int nextListenerId = 1;
};

}  // namespace Engine
