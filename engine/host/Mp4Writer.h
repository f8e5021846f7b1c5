#pragma once
// Mp4Writer: an MP4 file of H.264 video and AAC sound, written through FFmpeg's libraries
// (libavcodec, libavformat, libswscale, libswresample). Pictures come as the screen's RGBA
// pixels with rows bottom to top (as glReadPixels gives them), one per video frame at a constant
// rate; sound as 16-bit interleaved stereo at VideoSettings::AUDIO_RATE, in any pieces.
//
// The file is written under a temporary name beside the output (the output's name + ".part")
// and renamed to the output's name by Finish only when it is whole, so a failed or interrupted
// render never leaves a half-written file under that name (nor replaces one that was there).
// A writer that goes without a successful Finish removes its temporary file.
//
// The video aims at a store page: about 2 Mbit/s at most (x264, CRF 23 under a 2.2 Mbit/s
// cap, "veryfast"), BT.709 colours, a key frame every two seconds, the index at the front of
// the file so that it plays while it downloads; the sound 128 kbit/s AAC. The same pictures
// and sound make the same file, byte for byte (the video is encoded on one thread).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/host/VideoSettings.h"

namespace Engine {

class Mp4Writer {
 public:
  /// Opens the temporary file and the encoders; nullptr with `error` when the settings are bad
  /// or the file cannot be written there.
  static std::unique_ptr<Mp4Writer> Open(const VideoSettings& settings, std::string& error);
  ~Mp4Writer();
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;

  /// The temporary file's name.
  const std::string& PartPath() const { return partPath; }

  /// Takes `rgba` (width x height x 4 bytes, rows bottom to top) as the picture of the next
  /// `count` video frames. False (with Error()) when encoding or writing failed.
  bool AddPicture(const std::uint8_t* rgba, int count);
  /// Takes `frames` sample frames of stereo sound.
  bool AddSound(const std::int16_t* interleaved, int frames);
  /// Flushes the encoders, ends the file and moves it to its name. False (with Error(), the
  /// temporary file removed) when it could not.
  bool Finish();

  std::int64_t PicturesWritten() const;
  const std::string& Error() const { return error; }

  struct State;

 private:
  Mp4Writer() = default;
  bool Fail(const std::string& message);

  std::unique_ptr<State> state;
  std::string path;
  std::string partPath;
  std::string error;
  bool finished = false;
};

}  // namespace Engine
