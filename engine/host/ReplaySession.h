#pragma once
// ReplaySession: records a run to a replay file (--record) or plays one back (--replay); see
// Replay.h for the file. A host that is given one (HostOptions::replay) calls Begin once before
// the start hook, BeforeFrame right before each frame (after feeding its own events and setting
// the screen size) and End after the last frame, and runs the world on a simulated clock that
// it moves by the step BeforeFrame returns, so that a recording and its replay see the same
// times. A host that replays feeds no input of its own.
//
// Recording takes what Engine::Input is fed (Input::SetFeedListener): presses, releases,
// cancels and moves while the pointer is held, keys and text, each with the frame whose input
// sampling takes it in, whoever fed it (the host, scripted presses, a bot). Moves while the
// pointer is up change nothing a frame reads at a press or release, and are left out.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Replay.h"

namespace Engine {

class ReplaySession {
 public:
  /// Records to `path`. `header` gives the build, host, seed, scene and the step (`frameSeconds`
  /// above 0 for a fixed step; 0: each frame's real time is measured and recorded); Begin fills
  /// in the screen size and the data folder's fingerprint. `excluded`: files of the data folder
  /// that the fingerprint leaves out (the run's own output files).
  static std::shared_ptr<ReplaySession> Record(std::string path, Replay header, std::vector<std::string> excluded);
  /// Plays `replay` back.
  static std::shared_ptr<ReplaySession> Play(Replay replay, std::vector<std::string> excluded);
  /// The session a command line asks for (nullptr for none). --replay reads the file, refuses
  /// one of another version or variant than `build` (`error` says why; nullptr), warns of one
  /// made on another platform or host, and puts its seed, scene, screen, step and frame count
  /// into `options`. --record takes them from `options` (its seed chosen). The
  /// run's own files (the replay, the recording, the event log) are left out of the data
  /// folder's fingerprint. `host`: "headless", "window" or "web".
  static std::shared_ptr<ReplaySession> ForLaunch(LaunchOptions& options, const ReplayBuild& build,
                                                  const std::string& host, std::string& error);

  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  bool Replaying() const { return playing; }
  const Replay& Recorded() const { return replay; }
  /// Replaying: the seconds the clock moves on before frame `frame` (from 1).
  double ReplayedStep(std::uint64_t frame) const;

  /// Replaying on a screen of `width` x `height` pixels instead of the recorded size (a video
  /// of another size): the screen keeps that size and every recorded position is scaled from
  /// the recorded screen to it, each axis on its own. Call before Begin.
  void ShowAt(int width, int height);

  /// The host is ready, before the start hook. Recording: opens the file and writes the header.
  /// Replaying: checks that the data folder is as the recording found it. False, with the error
  /// logged, when the run cannot go on.
  bool Begin(World& world, const std::string& dataDir);
  /// Right before frame `frame`: a replay feeds the frame's events and sets the recorded screen
  /// size; a recording notes a new screen size. Returns the seconds the simulated clock moves on
  /// before this frame.
  double BeforeFrame(std::uint64_t frame);
  /// After the last frame: a recording writes its end line and closes the file. False, with
  /// the error logged, when the recording could not be written whole.
  bool End(std::uint64_t framesRun);

  /// A fingerprint of every file under `dir` (names and contents) except `excluded`; the same
  /// for an empty or missing folder.
  static std::uint64_t DataFingerprint(const std::string& dir, const std::vector<std::string>& excluded);

 private:
  ReplaySession() = default;
  void Write(const std::string& text);
  void FlushSteps();
  void OnFed(const FedInput& fed);

  bool playing = false;
  Replay replay;
  std::vector<std::string> excluded;
  World* world = nullptr;
  // Recording.
  std::string path;
  std::ofstream file;
  bool writeFailed = false;
  bool held = false;
  int lastWidth = 0;
  int lastHeight = 0;
  double lastReal = 0;
  std::uint64_t stepsWritten = 0;
  std::vector<std::uint32_t> pendingSteps;
  // Replaying.
  std::size_t next = 0;
  int width = 0;
  int height = 0;
  int shownWidth = 0;
  int shownHeight = 0;
};

}  // namespace Engine
