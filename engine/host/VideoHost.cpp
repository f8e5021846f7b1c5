/*
 * Runs a replay through a world without a window and writes its pictures and sound as one MP4. Run
 * first gathers what can fail (writer, GL context, sound mixer), then begins the replay and loops
 * over its frames. For each frame the replay gives a step, the clock moves by it, and a
 * VideoTimeline turns it into counts of pictures and samples, which decide what is drawn, read
 * back, encoded and mixed. Once the writer is open, each way out of Run resets it. Without
 * VELMORANT_VIDEO, stubs report failure instead.
 */
#include "engine/host/VideoHost.h"

#include "engine/host/Mp4Writer.h"

#if VELMORANT_VIDEO

#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/audio/AudioLoopback.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/host/ReplaySession.h"
#include "engine/host/VideoTimeline.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Mean cost per item: 1.5 s over 300 frames reads "5.0 ms". A count of zero gives "0.0 ms" instead
// of a division by zero.
std::string Milliseconds(double seconds, std::int64_t count) {
  return Fixed(count > 0 ? seconds * 1000.0 / static_cast<double>(count) : 0.0, 1) + " ms";
}

}  // namespace

VideoHost::VideoHost(VideoSettings value) : settings(std::move(value)) {}
// Defined here because the header only forward-declares Mp4Writer, and unique_ptr needs the
// complete type to delete it.
VideoHost::~VideoHost() = default;

// A second call keeps the writer already open. Run resets the writer when it ends, so a later run
// opens a new one.
bool VideoHost::Prepare(std::string& error) {
  if (writer) return true;
  writer = Mp4Writer::Open(settings, error);
  return writer != nullptr;
}

int VideoHost::Run(std::shared_ptr<World> world, const HostOptions& options) {
  costs = {};
  ReplaySession* const replay = options.replay.get();
  SimulatedClock* clock = world->Simulated();
  if (!replay || !replay->Replaying() || !clock) {
    Log::Error("VideoHost.Run: a video is made of a replay, on a simulated clock");
    return 1;
  }
  std::string error;
  if (!Prepare(error)) {
    Log::Error("Video: " + error);
    return 1;
  }
  // The reason is added to the log only when no context came back; a context without a screen
  // fails too, but leaves no text here.
  std::string whyNot;
  auto context = OffscreenGlContext::Create(settings.width, settings.height, &whyNot);
  if (!context || !context->HasScreen()) {
    Log::Error("Video: no off-screen OpenGL ES context of " + std::to_string(settings.width) + "x" +
               std::to_string(settings.height) + " pixels to draw into" + (context ? "" : ": " + whyNot));
    writer.reset();
    return 1;
  }
  auto loopback = AudioLoopback::Open(VideoSettings::AUDIO_RATE, &whyNot);
  if (!loopback) {
    Log::Error("Video: no sound mixer: " + whyNot);
    writer.reset();
    return 1;
  }
  Log::Info("Video: drawing on " + context->Renderer() + ", " + std::to_string(settings.width) + "x" +
            std::to_string(settings.height) + " at " + std::to_string(settings.fps) + " fps into " +
            writer->PartPath());
  // Sound plays into the loopback; the audio system is made before the game asks for it.
  AudioSystem::SetBackendKind(AudioBackendKind::Null);
  world->GetSystem<AudioSystem>().SetBackend(OpenALAudioBackend::OnLoopback(loopback));
  // A store video shows what a player sees: none of the developer tools' canvases.
  world->GetSystem<UiSystem>().SetDeveloperOnlyShown(settings.showDeveloperOnly);
  // The size is set before the replay begins and before the start callback, so both already find
  // the video's dimensions.
  replay->ShowAt(settings.width, settings.height);
  Screen::SetSize(settings.width, settings.height);
  Screen::SetGraphicsContext(true);

  // The whole run's length, for the progress and its end.
  const auto frames = static_cast<std::uint64_t>(options.frames);
  // A dry run over the recorded steps, with the same rounding as the real timeline: three steps of
  // 0.05 s at 30 fps make 4.5, so 5 pictures.
  VideoTimeline planned(settings.fps, VideoSettings::AUDIO_RATE);
  for (std::uint64_t f = 1; f <= frames; ++f) planned.Advance(replay->ReplayedStep(f));
  const std::int64_t totalPictures = planned.Pictures();

  if (!replay->Begin(*world, options.dataDir.empty() ? Application::PersistentDataPath() : options.dataDir)) {
    writer.reset();
    return 1;
  }
  if (options.start) World::Guard("Host start", nullptr, [&] { options.start(*world); });
  Haptics::SetPlayer([](HapticPulse) {});
  // Returning true tells the caller that the request was handled, although nothing opens.
  Application::SetUrlOpener([](const std::string& url) {
    Log::Info("Video: not opening " + url + " (rendering a video)");
    return true;
  });

  VideoTimeline timeline(settings.fps, VideoSettings::AUDIO_RATE);
  // Four bytes a pixel, reused for each picture: 1080x1920 takes 8,294,400 bytes. The cast comes
  // first so that the product is computed in size_t, not int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(settings.width) * settings.height * 4);
  std::vector<std::int16_t> sound;
  const auto started = Clock::now();
  int reportedTenth = 0;
  bool ok = true;
  for (std::uint64_t n = 0; n < frames && ok && !StopRequested(); ++n) {
    if (n == 1 && options.afterFirstFrame)
      World::Guard("Host after the first frame", nullptr, [&] { options.afterFirstFrame(*world); });
    // The replay counts frames from 1, while n counts from 0.
    const std::uint64_t frame = world->GetTime().frameCount + 1;
    const double step = replay->BeforeFrame(frame);
    clock->Advance(step);
    // With steps of 1/60 s at 30 fps, pictures go 1, 0, 1, 0 while each step yields 800 samples. A
    // step of 0.1 s yields 3 pictures and 4800 samples.
    const VideoTimeline::Span span = timeline.Advance(step);

    auto at = Clock::now();
    // A frame that no video frame shows runs whole, but its screen is not drawn.
    const bool shown = span.pictures > 0;
    world->GetSystem<RenderSystem>().Backend().SetScreenShown(shown);
    if (shown) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, settings.width, settings.height);
      glClearColor(CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    world->Frame();
    OffscreenGlContext::Finish();
    costs.drawing += Since(at);
    ++costs.framesRun;

    if (span.pictures > 0) {
      at = Clock::now();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      // OpenGL returns the bottom row first, and the rows are passed on to the writer in that
      // order.
      glReadPixels(0, 0, settings.width, settings.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      costs.readingBack += Since(at);
      ++costs.picturesRead;
      at = Clock::now();
      // A long frame is read back once and handed over with its repeat count, not read again for
      // each video frame.
      ok = writer->AddPicture(pixels.data(), static_cast<int>(span.pictures));
      costs.encoding += Since(at);
      costs.videoFrames += span.pictures;
    }
    // Sound is taken even for a frame without a picture; skipping it would shorten the track
    // against the video. Mixing follows Frame so that sounds the frame started are in its span.
    if (ok && span.samples > 0) {
      at = Clock::now();
      sound.resize(static_cast<std::size_t>(span.samples) * AudioLoopback::CHANNELS);
      loopback->Render(sound.data(), static_cast<int>(span.samples));
      ok = writer->AddSound(sound.data(), static_cast<int>(span.samples));
      costs.mixing += Since(at);
    }

    // Integer division: 95 of 300 pictures is tenth 3. A step that crosses several tenths logs
    // once, and the finished total is left to the closing message.
    const int tenth = totalPictures > 0 ? static_cast<int>(timeline.Pictures() * 10 / totalPictures) : 10;
    if (tenth > reportedTenth && timeline.Pictures() < totalPictures) {
      reportedTenth = tenth;
      const double elapsed = Since(started);
      // The mean time per picture so far times those remaining: 100 of 400 done in 20 s leaves 60
      // s. Pictures is above zero here, since the tenth has passed 0.
      const double left =
          elapsed / static_cast<double>(timeline.Pictures()) * static_cast<double>(totalPictures - timeline.Pictures());
      Log::Info("Video: " + std::to_string(timeline.Pictures()) + " of " + std::to_string(totalPictures) + " frames, " +
                Fixed(left, 0) + " s left");
    }
  }
  // Read once after the loop, so a stop requested during the last frame also discards the video.
  const bool stopped = StopRequested();
  const std::uint64_t framesRun = world->GetTime().frameCount;
  // Finished, failed and stopped runs all come through here, so the replay is ended and the
  // handlers are cleared before the outcomes part.
  replay->End(framesRun);
  Application::SetUrlOpener({});
  Haptics::SetPlayer({});
  // The world goes while its context is current, so the GPU objects its systems own are
  // released into a live one, and before the loopback that its sound plays into.
  if (world.use_count() == 1) world.reset();
  Screen::SetGraphicsContext(false);

  if (!ok) {
    // The error text must be read before the reset destroys the writer that holds it.
    Log::Error("Video: " + writer->Error() + "; no video written to " + settings.path);
    writer.reset();
    return 1;
  }
  if (stopped) {
    Log::Error("Video: stopped after " + std::to_string(timeline.Pictures()) + " of " + std::to_string(totalPictures) +
               " frames; no video written to " + settings.path);
    writer.reset();
    return 1;
  }
  const auto at = Clock::now();
  if (!writer->Finish()) {
    Log::Error("Video: " + writer->Error() + "; no video written to " + settings.path);
    writer.reset();
    return 1;
  }
  // Finishing the file counts as encoding, so the cost per video frame includes it.
  costs.encoding += Since(at);
  costs.total = Since(started);
  std::error_code ec;
  // The error_code overload does not throw; if the size cannot be read, the log shows 0.00 MB and
  // the run still succeeds.
  const auto bytes = std::filesystem::file_size(settings.path, ec);
  Log::Info("Video: " + settings.path + " written: " + std::to_string(costs.videoFrames) + " frames of " +
            std::to_string(settings.width) + "x" + std::to_string(settings.height) + " at " +
            std::to_string(settings.fps) + " fps, " + Fixed(timeline.Seconds(), 2) + " s, " +
            Fixed(static_cast<double>(ec ? 0 : bytes) / 1e6, 2) + " MB, in " + Fixed(costs.total, 1) + " s (" +
            Fixed(timeline.Seconds() > 0 ? costs.total / timeline.Seconds() : 0.0, 2) + " x its length)");
  // Each cost is divided by its own count, because frames run, pictures read and video frames
  // differ whenever steps do not match the video's rate.
  Log::Info("Video: per frame run drawing " + Milliseconds(costs.drawing, costs.framesRun) +
            ", per picture read reading back " + Milliseconds(costs.readingBack, costs.picturesRead) +
            ", per video frame encoding " + Milliseconds(costs.encoding, costs.videoFrames) +
            ", per frame run mixing " + Milliseconds(costs.mixing, costs.framesRun));
  writer.reset();
  return 0;
}

}  // namespace Engine

#else

#include "engine/core/Log.h"

namespace Engine {

VideoHost::VideoHost(VideoSettings value) : settings(std::move(value)) {}
// Mp4Writer.h is included ahead of the #if because this destructor needs the complete type as
// well.
VideoHost::~VideoHost() = default;

bool VideoHost::Prepare(std::string& error) {
  error = "this build makes no videos";
  return false;
}

// Returns the same 1 as a failed run, so callers need no separate case for such a build.
int VideoHost::Run(std::shared_ptr<World>, const HostOptions&) {
  Log::Error("VideoHost: this build makes no videos");
  return 1;
}

}  // namespace Engine

#endif
