/*
 * Turns RGBA pictures and 16-bit stereo sound into H.264 and AAC packets interleaved in one MP4
 * file. Open builds the FFmpeg objects inside State and writes the file header. After that
 * AddPicture converts colours and encodes at once, while AddSound converts samples and queues them
 * in a FIFO until a whole AAC frame is there. Finish empties that queue, flushes both encoders,
 * writes the trailer and renames the file, in that order. The first failure stays in the writer's
 * error and makes later calls return false. Without VELMORANT_VIDEO the same members exist as
 * stubs and Open fails.
 */
#include "engine/host/Mp4Writer.h"

#if VELMORANT_VIDEO

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

// Bits per second. Open also doubles it into rc_buffer_size, an int, so a higher cap must still
// fit there after doubling.
constexpr std::int64_t VIDEO_MAX_BITRATE = 2'200'000;
constexpr std::int64_t AUDIO_BITRATE = 128'000;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Owns the FFmpeg objects of one writer. The pointers start null and Open fills them one by one,
// so the destructor has to cope with a State that was given up half way through Open.
struct Mp4Writer::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scale = nullptr;
  SwrContext* resample = nullptr;
  AVAudioFifo* fifo = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  bool fileOpen = false;
  bool headerWritten = false;
  int width = 0;
  int height = 0;
  std::int64_t nextPicture = 0;
  std::int64_t nextSample = 0;

  // The FFmpeg free calls used here accept null, except that the FIFO and the format are tested
  // first. The streams belong to `format` and go with it, and the file must be closed before that
  // because avformat_free_context does not close `pb`.
  ~State() {
    av_packet_free(&packet);
    av_frame_free(&picture);
    av_frame_free(&sound);
    if (fifo) av_audio_fifo_free(fifo);
    swr_free(&resample);
    sws_freeContext(scale);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      if (fileOpen) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Sends `frame` (nullptr: the end) and writes every packet the encoder has ready.
  int Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) return code;
    for (;;) {
      code = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants more input before it gives another packet, which is normal
      // while it holds pictures back for B-frames. EOF comes after a flush. Neither is an error.
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return 0;
      if (code < 0) return code;
      // The encoder counts in its own time base (1/fps or 1/AUDIO_RATE), but the muxer may have
      // picked another one for the stream in avformat_write_header, so the times are converted
      // here.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves `packet` blank, so the loop can use the same one
      // again.
      code = av_interleaved_write_frame(format, packet);
      if (code < 0) return code;
    }
  }

  // Encodes whole AAC frames from the queue (and, at the end, the rest as a short last one).
  int DrainSound(bool end) {
    const int size = audio->frame_size;
    while (av_audio_fifo_size(fifo) >= size || (end && av_audio_fifo_size(fifo) > 0)) {
      // With a frame size of 1024 and 2500 samples queued, two frames of 1024 go out and 452 stay
      // queued; with `end` set, those 452 go out as the last frame.
      const int take = std::min(size, av_audio_fifo_size(fifo));
      // The encoder may still hold a reference to the buffer sent last time; this gives the frame
      // a buffer of its own before it is overwritten.
      int code = av_frame_make_writable(sound);
      if (code < 0) return code;
      sound->nb_samples = take;
      if (av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), take) < take) return AVERROR(EIO);
      // Timestamps count samples, matching the audio time base of 1/AUDIO_RATE, so sound time
      // follows from the number of samples encoded and not from when AddSound was called.
      sound->pts = nextSample;
      nextSample += take;
      code = Encode(audio, audioStream, sound);
      if (code < 0) return code;
    }
    return 0;
  }
};

std::unique_ptr<Mp4Writer> Mp4Writer::Open(const VideoSettings& settings, std::string& error) {
  if (!VideoSettings::ValidSide(settings.width) || !VideoSettings::ValidSide(settings.height)) {
    error = "the video's size must be even and at most " + std::to_string(VideoSettings::MAX_SIDE) +
            " on each side, not " + std::to_string(settings.width) + "x" + std::to_string(settings.height);
    return nullptr;
  }
  if (!VideoSettings::ValidFps(settings.fps)) {
    error = "the video's frame rate must be 30 or 60, not " + std::to_string(settings.fps);
    return nullptr;
  }
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be examined counts as no folder
  // here, and avio_open below decides whether it can be written.
  if (settings.path.empty() || std::filesystem::is_directory(settings.path, ec)) {
    error = "'" + settings.path + "' cannot be written as a video: it is a folder";
    return nullptr;
  }
  std::unique_ptr<Mp4Writer> out(new Mp4Writer());
  out->path = settings.path;
  out->partPath = settings.path + ".part";
  out->state = std::make_unique<State>();
  State& s = *out->state;
  s.width = settings.width;
  s.height = settings.height;
  // Returning nullptr destroys `out`, and with it whatever State holds so far. The message
  // therefore goes straight to the caller's `error`, not to the writer's own.
  auto fail = [&error](const std::string& message) {
    error = message;
    return nullptr;
  };

  int code = avformat_alloc_output_context2(&s.format, nullptr, "mp4", out->partPath.c_str());
  if (code < 0 || !s.format) return fail("no MP4 muxer in FFmpeg: " + AvError(code));

  const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
  if (!h264) h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!h264) return fail("FFmpeg has no H.264 encoder");
  s.video = avcodec_alloc_context3(h264);
  s.video->width = settings.width;
  s.video->height = settings.height;
  s.video->time_base = AVRational{1, settings.fps};
  s.video->framerate = AVRational{settings.fps, 1};
  s.video->pix_fmt = AV_PIX_FMT_YUV420P;
  // A key frame at least every 60 pictures at 30 fps or 120 at 60 fps: two seconds either way.
  s.video->gop_size = 2 * settings.fps;
  s.video->max_b_frames = 2;
  s.video->rc_max_rate = VIDEO_MAX_BITRATE;
  // The rate cap is averaged over a buffer of 4,400,000 bits, two seconds at the cap, so a busy
  // moment may briefly go above it.
  s.video->rc_buffer_size = static_cast<int>(2 * VIDEO_MAX_BITRATE);
  s.video->color_range = AVCOL_RANGE_MPEG;
  s.video->colorspace = AVCOL_SPC_BT709;
  s.video->color_primaries = AVCOL_PRI_BT709;
  s.video->color_trc = AVCOL_TRC_BT709;
  // MP4 keeps the codec's parameter sets in the file header instead of in the stream. The flag
  // must be set before avcodec_open2, which then fills the extradata that
  // avcodec_parameters_from_context copies.
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // One encoding thread: x264's threads share the rate cap's buffer as they run, so with more
  // than one the same pictures come out a little differently from one render to the next.
  s.video->thread_count = 1;
  // Options private to the encoder, to be set before it opens. An H.264 encoder that does not know
  // them keeps its own defaults, since the results are not checked.
  av_opt_set(s.video->priv_data, "preset", "veryfast", 0);
  av_opt_set(s.video->priv_data, "crf", "23", 0);
  code = avcodec_open2(s.video, h264, nullptr);
  if (code < 0) return fail("the H.264 encoder does not open: " + AvError(code));
  s.videoStream = avformat_new_stream(s.format, nullptr);
  s.videoStream->time_base = s.video->time_base;
  s.videoStream->avg_frame_rate = s.video->framerate;
  avcodec_parameters_from_context(s.videoStream->codecpar, s.video);

  const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!aac) return fail("FFmpeg has no AAC encoder");
  s.audio = avcodec_alloc_context3(aac);
  s.audio->sample_rate = VideoSettings::AUDIO_RATE;
  s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  s.audio->bit_rate = AUDIO_BITRATE;
  s.audio->time_base = AVRational{1, VideoSettings::AUDIO_RATE};
  av_channel_layout_default(&s.audio->ch_layout, 2);
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  code = avcodec_open2(s.audio, aac, nullptr);
  if (code < 0) return fail("the AAC encoder does not open: " + AvError(code));
  s.audioStream = avformat_new_stream(s.format, nullptr);
  s.audioStream->time_base = s.audio->time_base;
  avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);

  s.scale = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height,
                           AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scale) return fail("no colour conversion from RGBA to YUV 4:2:0");
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  // Source range 1 is full (RGB 0 to 255) and target range 0 is limited, which agrees with the
  // AVCOL_RANGE_MPEG and BT.709 tags on the encoder; change both together or the colours shift.
  // The last three values are brightness 0, then contrast and saturation of 1.0 in 16.16 fixed
  // point.
  sws_setColorspaceDetails(s.scale, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, 2);
  // The output layout comes first, then the input: interleaved 16-bit becomes planar float. The
  // rate is the same on both sides, so as many samples come out as go in.
  code = swr_alloc_set_opts2(&s.resample, &s.audio->ch_layout, AV_SAMPLE_FMT_FLTP, VideoSettings::AUDIO_RATE, &stereo,
                             AV_SAMPLE_FMT_S16, VideoSettings::AUDIO_RATE, 0, nullptr);
  if (code < 0 || swr_init(s.resample) < 0) return fail("no sample conversion for the sound");
  // Only the starting capacity: the FIFO grows when more is written to it.
  s.fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, s.audio->frame_size > 0 ? s.audio->frame_size : 1024);

  s.picture = av_frame_alloc();
  s.picture->format = AV_PIX_FMT_YUV420P;
  s.picture->width = settings.width;
  s.picture->height = settings.height;
  s.sound = av_frame_alloc();
  s.sound->format = AV_SAMPLE_FMT_FLTP;
  s.sound->sample_rate = VideoSettings::AUDIO_RATE;
  av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout);
  // Sets how large av_frame_get_buffer makes the sound buffer. DrainSound may lower nb_samples for
  // a short last frame but takes at most this many.
  s.sound->nb_samples = s.audio->frame_size;
  s.packet = av_packet_alloc();
  if (!s.fifo || !s.picture || !s.sound || !s.packet || av_frame_get_buffer(s.picture, 0) < 0 ||
      av_frame_get_buffer(s.sound, 0) < 0)
    return fail("out of memory for the video's frames");

  code = avio_open(&s.format->pb, out->partPath.c_str(), AVIO_FLAG_WRITE);
  if (code < 0) return fail("'" + out->partPath + "' cannot be written: " + AvError(code));
  // From here on a temporary file exists, and this flag is what tells Fail and the destructor to
  // close and remove it.
  s.fileOpen = true;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  code = avformat_write_header(s.format, &options);
  av_dict_free(&options);
  if (code < 0) {
    out->Fail("'" + out->partPath + "' cannot be written: " + AvError(code));
    error = out->error;
    return nullptr;
  }
  s.headerWritten = true;
  return out;
}

Mp4Writer::~Mp4Writer() {
  // Worked out before the reset, which destroys `state`. The reset closes the file first, since
  // some platforms refuse to remove an open one.
  const bool remove = !finished && state && state->fileOpen;
  state.reset();
  if (remove) std::remove(partPath.c_str());
}

// Keeps the first message, as later ones tend to be its consequences, and returns false so that
// callers can write `return Fail(...)`.
bool Mp4Writer::Fail(const std::string& message) {
  if (error.empty()) error = message;
  if (state && state->fileOpen) {
    avio_closep(&state->format->pb);
    state->fileOpen = false;
    std::remove(partPath.c_str());
  }
  return false;
}

bool Mp4Writer::AddPicture(const std::uint8_t* rgba, int count) {
  if (!error.empty() || finished) return false;
  if (count <= 0) return true;
  State& s = *state;
  int code = av_frame_make_writable(s.picture);
  if (code < 0) return Fail("no picture buffer: " + AvError(code));
  // Rows bottom to top: start at the last row and step back.
  const int stride = s.width * 4;
  // For 540x960 the stride is 2160 bytes and reading starts at byte 2160 * 959; the negative
  // stride then walks up to the first row, so the picture comes out with its top row first.
  const std::uint8_t* source[1] = {rgba + static_cast<std::ptrdiff_t>(stride) * (s.height - 1)};
  const int strides[1] = {-stride};
  sws_scale(s.scale, source, strides, 0, s.height, s.picture->data, s.picture->linesize);
  for (int i = 0; i < count; ++i) {
    // The colours are converted once and the same picture is sent `count` times. A count of 3 on a
    // new writer gives timestamps 0, 1 and 2.
    s.picture->pts = s.nextPicture++;
    code = s.Encode(s.video, s.videoStream, s.picture);
    if (code < 0) return Fail("encoding a picture failed: " + AvError(code));
  }
  return true;
}

bool Mp4Writer::AddSound(const std::int16_t* interleaved, int frames) {
  if (!error.empty() || finished) return false;
  if (frames <= 0) return true;
  State& s = *state;
  std::uint8_t* planes[2] = {nullptr, nullptr};
  if (av_samples_alloc(planes, nullptr, 2, frames, AV_SAMPLE_FMT_FLTP, 0) < 0) return Fail("no sound buffer");
  const std::uint8_t* input[1] = {reinterpret_cast<const std::uint8_t*>(interleaved)};
  const int converted = swr_convert(s.resample, planes, frames, input, frames);
  int code = converted < 0 ? converted : av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(planes), converted);
  // av_samples_alloc puts both planes in one block, so freeing the first frees the two. It comes
  // before the check so that a failed conversion releases them as well.
  av_freep(&planes[0]);
  if (code < 0) return Fail("converting the sound failed: " + AvError(code));
  code = s.DrainSound(false);
  if (code < 0) return Fail("encoding the sound failed: " + AvError(code));
  return true;
}

bool Mp4Writer::Finish() {
  if (!error.empty() || finished) return false;
  State& s = *state;
  // The queued sound must reach the encoder before the null frame, after which it takes no more
  // input. The trailer comes last because it needs the final packets of both streams.
  int code = s.DrainSound(true);
  if (code >= 0) code = s.Encode(s.audio, s.audioStream, nullptr);
  if (code >= 0) code = s.Encode(s.video, s.videoStream, nullptr);
  if (code >= 0) code = av_write_trailer(s.format);
  if (code < 0) return Fail("ending '" + partPath + "' failed: " + AvError(code));
  // Closing writes out what is still buffered, so a full disk may show only here; the result has
  // to be checked before the rename.
  code = avio_closep(&s.format->pb);
  s.fileOpen = false;
  if (code < 0) {
    // `fileOpen` is already false, so Fail would leave the temporary file in place; it is removed
    // by hand here and after a failed rename.
    std::remove(partPath.c_str());
    return Fail("writing '" + partPath + "' failed: " + AvError(code));
  }
  std::error_code ec;
  std::filesystem::rename(partPath, path, ec);
  if (ec) {
    std::remove(partPath.c_str());
    return Fail("'" + partPath + "' cannot be renamed to '" + path + "': " + ec.message());
  }
  finished = true;
  return true;
}

// Counts pictures handed to the encoder, repeats included; some may still wait inside it until
// Finish.
std::int64_t Mp4Writer::PicturesWritten() const { return state ? state->nextPicture : 0; }

}  // namespace Engine

#else

namespace Engine {

// Empty but complete, because the destructor below must be able to delete the unique_ptr's State.
struct Mp4Writer::State {};

// No writer is ever made in this build, so the members below exist only for callers to link
// against.
std::unique_ptr<Mp4Writer> Mp4Writer::Open(const VideoSettings&, std::string& error) {
  error = "this build writes no videos";
  return nullptr;
}
Mp4Writer::~Mp4Writer() = default;
bool Mp4Writer::Fail(const std::string& message) {
  error = message;
  return false;
}
bool Mp4Writer::AddPicture(const std::uint8_t*, int) { return false; }
bool Mp4Writer::AddSound(const std::int16_t*, int) { return false; }
bool Mp4Writer::Finish() { return finished; }  // never: nothing was written
std::int64_t Mp4Writer::PicturesWritten() const { return 0; }

}  // namespace Engine

#endif
