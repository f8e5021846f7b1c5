/*
 * Turns a live run into lines of a replay file, or feeds such a file's events back into Input
 * frame by frame. ForLaunch picks the mode from the command line and hands a header to Record or a
 * loaded run to Play; Begin, BeforeFrame for each frame and End then follow in that order. While
 * recording, input arrives through the feed listener that Begin installs and is written at once,
 * while measured steps gather in pendingSteps until a line is full. While playing, `next` walks
 * the events, which must be in frame order. `world` is set between Begin and End of a recording
 * and marks it as running.
 */
#include "engine/host/ReplaySession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

// A "t" line goes out every 30 frames, so at most 29 steps wait between frames; End writes the
// rest.
constexpr std::size_t STEPS_PER_LINE = 30;

// Only differences between two calls mean anything; the steady clock does not jump when the system
// time is changed.
double RealSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The same sum in the recording and its replay: whole microseconds to seconds.
double StepSeconds(std::uint32_t micros) { return static_cast<double>(micros) / 1e6; }

// Excluded paths and folder entries both pass through here, so two spellings of one file compare
// equal as strings. The weak form accepts a file that does not exist yet, such as a recording
// still to be opened. On an error the path is used as given.
std::string Normal(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : p.lexically_normal().string();
}

// Changing the start value, the factor or the order of the two operations changes every
// fingerprint, and Begin would then refuse recordings made before.
struct Fnv {
  std::uint64_t value = 14695981039346656037ull;
  void Add(const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value ^= b[i];
      value *= 1099511628211ull;
    }
  }
};

}  // namespace

// Events and steps are dropped because a recording streams its lines to the file; `replay` serves
// only as its header from here on.
std::shared_ptr<ReplaySession> ReplaySession::Record(std::string path, Replay header,
                                                     std::vector<std::string> excluded) {
  std::shared_ptr<ReplaySession> s(new ReplaySession());
  s->path = std::move(path);
  s->replay = std::move(header);
  s->replay.events.clear();
  s->replay.steps.clear();
  s->excluded = std::move(excluded);
  return s;
}

std::shared_ptr<ReplaySession> ReplaySession::Play(Replay replay, std::vector<std::string> excluded) {
  std::shared_ptr<ReplaySession> s(new ReplaySession());
  s->playing = true;
  s->replay = std::move(replay);
  s->excluded = std::move(excluded);
  return s;
}

// A nullptr with an empty `error` means that no session was asked for; with a text in `error` the
// launch was refused. When both options are set, the replay wins and nothing is recorded.
std::shared_ptr<ReplaySession> ReplaySession::ForLaunch(LaunchOptions& options, const ReplayBuild& build,
                                                        const std::string& host, std::string& error) {
  error.clear();
  std::vector<std::string> excluded{options.record, options.replay, options.logEvents};
  std::erase(excluded, std::string());
  if (!options.replay.empty()) {
    ReplayParseResult loaded = Replay::Load(options.replay);
    if (!loaded.Ok()) {
      error = loaded.error;
      return nullptr;
    }
    Replay& r = loaded.replay;
    if (r.build.version != build.version || r.build.variant != build.variant) {
      error = options.replay + " was recorded by velmorant " + r.build.version + " (" + r.build.variant +
              "), not by this build (" + build.version + ", " + build.variant + "): it cannot be replayed here";
      return nullptr;
    }
    // Other maths would play the same input to another outcome: refused, not played.
    if (r.build.maths != build.maths) {
      error = options.replay + " was recorded by a build with other maths (" +
              (r.build.maths.empty() ? std::string("an older build, whose maths are not stamped") : r.build.maths) +
              "; this build's are " + build.maths + "): its run would come out differently here, so it is not replayed";
      return nullptr;
    }
    if (r.build.platform != build.platform || r.host != host)
      Log::Info("Replay: " + options.replay + " was recorded on " + r.build.platform + " (" + r.host +
                "), replayed on " + build.platform + " (" + host + ") with the same maths");
    // `r` refers into `loaded`, so the options are filled before it is moved into Play.
    options.seed = r.seed;
    options.scene = r.scene;
    options.host.width = r.width;
    options.host.height = r.height;
    if (r.frameSeconds > 0) options.host.frameSeconds = r.frameSeconds;
    options.host.frames = static_cast<std::int64_t>(r.frames);
    // Scripted input is dropped, since the recording already holds whatever was fed; feeding it
    // again would double it.
    options.host.presses.clear();
    options.host.lines.clear();
    return Play(std::move(r), std::move(excluded));
  }
  if (options.record.empty()) return nullptr;
  // Without a frame count End might not be reached, and a file with no end line is refused as
  // truncated.
  if (host == "web" && options.host.frames == 0) {
    error = "--record in the page wants --frames too: a page never ends, and a recording is whole at its end";
    return nullptr;
  }
  Replay header;
  header.build = build;
  header.host = host;
  // An unset seed is written as 0, so the caller has to choose the run's seed before this call.
  header.seed = options.seed.value_or(0);
  header.scene = options.scene;
  header.width = options.host.width;
  header.height = options.host.height;
  // Headless runs step by --dt; a window's and a page's frames take real time, recorded.
  header.frameSeconds = host == "headless" ? options.host.frameSeconds : 0;
  return Record(options.record, std::move(header), std::move(excluded));
}

ReplaySession::~ReplaySession() {
  // Reached with `world` set only when a recording began and End was not called. The listener
  // holds `this`, so it must go before the object does. No end line is written, which leaves the
  // file truncated.
  if (!playing && world) Input::SetFeedListener({});
}

std::uint64_t ReplaySession::DataFingerprint(const std::string& dir, const std::vector<std::string>& excluded) {
  namespace fs = std::filesystem;
  std::vector<std::string> skip;
  for (const std::string& e : excluded) skip.push_back(Normal(e));
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return Fnv().value;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (std::find(skip.begin(), skip.end(), Normal(it->path().string())) != skip.end()) continue;
    files.emplace_back(fs::relative(it->path(), dir, typeError).generic_string(), it->path());
  }
  // Directory order is unspecified; sorting by relative name gives the same hash for the same
  // files.
  std::sort(files.begin(), files.end());
  Fnv hash;
  for (const auto& [name, full] : files) {
    // The zero keeps a name apart from the contents that follow: "ab" holding "c" hashes other
    // bytes than "a" holding "bc".
    hash.Add(name.data(), name.size() + 1);  // with its terminating zero
    std::ifstream in(full, std::ios::binary);
    char buffer[8192];
    std::uint64_t size = 0;
    // The last read fails when it comes up short but still delivers bytes, hence the gcount test.
    // A file of 10000 bytes gives 8192, then 1808, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      hash.Add(buffer, static_cast<std::size_t>(in.gcount()));
      size += static_cast<std::uint64_t>(in.gcount());
    }
    hash.Add(&size, sizeof size);
  }
  return hash.value;
}

bool ReplaySession::Begin(World& w, const std::string& dataDir) {
  world = &w;
  // Taken before the recording is opened and before the start hook, so it describes the folder as
  // the run found it.
  const std::uint64_t fingerprint = DataFingerprint(dataDir, excluded);
  if (playing) {
    if (fingerprint != replay.dataFingerprint) {
      Log::Error(
          "Replay: the data folder holds other saves than the recording started from, so the run would not be the "
          "same; replay it with --data-dir of a new empty folder (or a copy of the folder as it was)");
      return false;
    }
    width = replay.width;
    height = replay.height;
    return true;
  }
  // Size and fingerprint go in before Header() is written; lastWidth and lastHeight start equal to
  // them, so a size event appears only on a later change.
  replay.width = Screen::Width();
  replay.height = Screen::Height();
  replay.dataFingerprint = fingerprint;
  lastWidth = replay.width;
  lastHeight = replay.height;
  file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file) {
    Log::Error("Replay: " + path + " cannot be written; no recording of this run");
    world = nullptr;
    return false;
  }
  Write(replay.Header());
  // The first measured step runs from here to the first BeforeFrame, so it includes the time the
  // start hook takes.
  lastReal = RealSeconds();
  Input::SetFeedListener([this](const FedInput& fed) { OnFed(fed); });
  return true;
}

// The first failure is logged and sticks: later writes are skipped and End returns false. Flushing
// each time brings a failure to light at the line that caused it.
void ReplaySession::Write(const std::string& text) {
  if (writeFailed || !file.is_open()) return;
  file << text;
  file.flush();
  if (!file) {
    writeFailed = true;
    Log::Error("Replay: writing " + path + " failed; the recording is not whole");
  }
}

void ReplaySession::FlushSteps() {
  if (pendingSteps.empty()) return;
  // Frames count from 1: with 30 steps written, the next line starts at frame 31.
  Write(Replay::StepsLine(stepsWritten + 1, pendingSteps.data(), pendingSteps.size()));
  stepsWritten += pendingSteps.size();
  pendingSteps.clear();
}

void ReplaySession::OnFed(const FedInput& fed) {
  if (!world) return;
  ReplayEvent e;
  // Whatever is fed before or during frame n is sampled at the start of frame n + 1.
  e.frame = world->GetTime().frameCount + 1;
  switch (fed.kind) {
    case FedInput::Kind::Move:
      // `held` follows Down, Up and Cancel, so a move is kept only between a press and its
      // release.
      if (!held) return;
      e.kind = ReplayEvent::Kind::Move;
      break;
    case FedInput::Kind::Down:
      held = true;
      e.kind = ReplayEvent::Kind::Down;
      break;
    case FedInput::Kind::Up:
      held = false;
      e.kind = ReplayEvent::Kind::Up;
      break;
    case FedInput::Kind::Cancel:
      held = false;
      e.kind = ReplayEvent::Kind::Cancel;
      break;
    case FedInput::Kind::Key:
      e.kind = ReplayEvent::Kind::Key;
      e.key = fed.key;
      break;
    case FedInput::Kind::Text:
      // Long pastes go in pieces the file takes.
      for (std::size_t at = 0; at < fed.text.size(); at += Replay::MAX_TEXT_BYTES) {
        e.kind = ReplayEvent::Kind::Text;
        e.text = fed.text.substr(at, Replay::MAX_TEXT_BYTES);
        Write(Replay::EventLine(e));
      }
      return;
  }
  e.position = fed.position;
  Write(Replay::EventLine(e));
}

double ReplaySession::BeforeFrame(std::uint64_t frame) {
  if (playing) {
    // An event is fed once, at its own frame or at the first later call.
    while (next < replay.events.size() && replay.events[next].frame <= frame) {
      const ReplayEvent& e = replay.events[next++];
      Vector2 at = e.position;
      // Scales from the recorded size in force at this point of the file: a press at (100, 200) on
      // 540 x 960, shown at 1080 x 1920, is fed at (200, 400). A size event therefore affects only
      // the events after it.
      if (shownWidth > 0 && width > 0 && height > 0)
        at = {at.x * static_cast<float>(shownWidth) / static_cast<float>(width),
              at.y * static_cast<float>(shownHeight) / static_cast<float>(height)};
      switch (e.kind) {
        case ReplayEvent::Kind::Down: Input::FeedPointerDown(at); break;
        case ReplayEvent::Kind::Move: Input::FeedPointerMove(at); break;
        case ReplayEvent::Kind::Up: Input::FeedPointerUp(at); break;
        case ReplayEvent::Kind::Cancel: Input::FeedPointerCancel(at); break;
        case ReplayEvent::Kind::Key: Input::FeedKey(e.key); break;
        case ReplayEvent::Kind::Text: Input::FeedText(e.text); break;
        case ReplayEvent::Kind::Size:
          width = e.width;
          height = e.height;
          break;
      }
    }
    if (shownWidth > 0)
      Screen::SetSize(shownWidth, shownHeight);
    else
      Screen::SetSize(width, height);
    return ReplayedStep(frame);
  }

  if (Screen::Width() != lastWidth || Screen::Height() != lastHeight) {
    lastWidth = Screen::Width();
    lastHeight = Screen::Height();
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Size;
    e.width = lastWidth;
    e.height = lastHeight;
    Write(Replay::EventLine(e));
  }
  if (replay.frameSeconds > 0) return replay.frameSeconds;
  const double now = RealSeconds();
  // The upper bound, 3,600,000,000, still fits the 32-bit step; the value is whole before the
  // cast.
  const double micros =
      std::clamp(std::round((now - lastReal) * 1e6), 0.0, static_cast<double>(Replay::MAX_STEP_MICROS));
  lastReal = now;
  pendingSteps.push_back(static_cast<std::uint32_t>(micros));
  if (pendingSteps.size() >= STEPS_PER_LINE) FlushSteps();
  // The live run moves by the rounded step, not by the measured time, so its replay computes the
  // identical double: 0.0166667 s is stored as 16667 and both use 0.016667.
  return StepSeconds(static_cast<std::uint32_t>(micros));
}

double ReplaySession::ReplayedStep(std::uint64_t frame) const {
  if (replay.frameSeconds > 0) return replay.frameSeconds;
  // Frame 1 reads steps[0]; a frame outside the recorded steps leaves the clock where it is.
  return frame >= 1 && frame <= replay.steps.size() ? StepSeconds(replay.steps[frame - 1]) : 0.0;
}

void ReplaySession::ShowAt(int shownW, int shownH) {
  shownWidth = shownW;
  shownHeight = shownH;
}

bool ReplaySession::End(std::uint64_t framesRun) {
  if (playing) {
    Log::Info("Replay: " + std::to_string(framesRun) + " of " + std::to_string(replay.frames) + " frames played");
    return true;
  }
  if (!world) return false;
  // The listener goes first, so that no event can land after the end line; waiting steps are
  // flushed before it because it must be last.
  Input::SetFeedListener({});
  FlushSteps();
  Write("end " + std::to_string(framesRun) + "\n");
  file.close();
  world = nullptr;
  if (writeFailed) return false;
  Log::Info("Replay: " + std::to_string(framesRun) + " frames recorded to " + path);
  return true;
}

}  // namespace Engine
