#pragma once
// RoutineScheduler: the world's list of running routines and the phases that resume them
// (see Routine.h for when each wait resumes and World.h for where the phases sit in a frame).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class TimeState;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  /// Ends every routine of `owner`.
  void StopOwnedBy(Component& owner);
  void StopAll();

  /// After a physics step: routines waiting for a fixed step.
  void ResumeFixedStep();
  /// After Update: next frame, seconds, real seconds, until and while.
  void ResumeFrame();
  /// After rendering.
  void ResumeEndOfFrame();
  /// Drops ended routines from the list (end of frame).
  void Compact();

  int RunningCount() const;

  // Used by the awaitables.
  void Arm(detail::RoutineState& s, detail::WaitKind kind, double wakeAt = 0);
  std::shared_ptr<detail::RoutineState> StartNested(detail::RoutineState& parent, Routine routine);
  static void Stop(const std::shared_ptr<detail::RoutineState>& s);
  const TimeState& Time() const { return time; }

 private:
  std::shared_ptr<detail::RoutineState> Launch(Component* owner, Routine::Handle handle);
  static void Resume(detail::RoutineState& s);
  static void Finish(detail::RoutineState& s);
  static void Kill(detail::RoutineState& s);
  template <class Pred>
  void ResumeWhere(Pred ready);

  const TimeState& time;
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
  std::vector<std::shared_ptr<detail::RoutineState>> launching;
};

}  // namespace Engine
