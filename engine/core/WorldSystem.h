#pragma once
// WorldSystem: an engine module's hook into the frame (physics, animation, tweens, rendering,
// audio). A world owns its systems; each is made on first use by World::GetSystem<T>() and
// called in ascending Order() within each phase.
namespace Engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Lower runs first within a phase.
  virtual int Order() const { return 0; }
  /// After input is sampled, before the fixed steps.
  virtual void BeginFrame() {}
  /// Once per fixed step, after every FixedUpdate of that step; `dt` is the fixed step length.
  virtual void FixedStep(float dt) {}
  /// Once per frame after the frame's fixed steps (also when there were none), before Update:
  /// interpolated poses of rigid bodies.
  virtual void AfterFixedSteps() {}
  /// After Update and the frame's routines: animators and their inverse-kinematics pass.
  virtual void Animate(float dt) {}
  /// After Animate: tweens.
  virtual void Tweens() {}
  /// After LateUpdate: drawing (and anything that reads final poses, such as audio).
  virtual void Render() {}
  /// After deferred destruction, at the very end of the frame.
  virtual void EndFrame() {}
  /// The application went to the background (true) or came back (false).
  virtual void ApplicationPause(bool paused) {}

 protected:
  explicit WorldSystem(World& world) : world(world) {}
  World& world;
};

}  // namespace Engine
