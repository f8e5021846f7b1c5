/*
 * Turns a whole Ogg Vorbis file held in memory into interleaved 16-bit samples, or into an error
 * text. Data moves from the sync state, which cuts bytes into pages, to the stream state, which
 * joins pages into packets, and on to the Vorbis decoder. The first three packets are headers and
 * set the decoder up; later ones yield sound. Decoding is strict: a damaged page, a gap or a
 * missing last page refuses the file, and no partial sound is returned.
 */
#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace Engine {

namespace {

// The states of one decode, released on every way out.
struct DecodeState {
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  // The stream, dsp and block states are set up only part way through a decode, so the destructor
  // must know which of them exist.
  bool streamReady = false;
  bool dspReady = false;
  bool blockReady = false;

  DecodeState() {
    ogg_sync_init(&sync);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~DecodeState() {
    // Torn down in reverse, because the block refers to the dsp state and the dsp state to info.
    if (blockReady) vorbis_block_clear(&block);
    if (dspReady) vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (streamReady) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }
  DecodeState(const DecodeState&) = delete;
  DecodeState& operator=(const DecodeState&) = delete;
};

// Full scale is 32767, so 1.0 gives 32767 and -1.0 gives -32767; a peak of 1.5 scales to about
// 49150 and is held at 32767 instead of wrapping.
std::int16_t ToSample(float value) {
  const float scaled = std::nearbyint(value * 32767.0f);
  if (!(scaled > -32768.0f)) return -32768;  // NaN reads as the floor too
  if (scaled > 32767.0f) return 32767;
  return static_cast<std::int16_t>(scaled);
}

}  // namespace

bool VorbisDecoder::Recognizes(const std::vector<std::uint8_t>& bytes) {
  // Tells only that the container is Ogg; whether it holds Vorbis shows at the first header packet
  // in Decode.
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<DecodedAudio> VorbisDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
  // Every reason names the format, so that a log line says what was refused.
  auto fail = [&error](const std::string& reason) {
    error = "corrupt or unsupported Ogg Vorbis stream: " + reason;
    return std::nullopt;
  };
  if (!Recognizes(bytes)) {
    return fail("not an Ogg file");
  }
  if (bytes.size() > MAX_FILE_BYTES) {
    return fail("larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
  }
  DecodeState d;
  char* buffer = ogg_sync_buffer(&d.sync, static_cast<long>(bytes.size()));
  if (!buffer) {
    return fail("out of memory");
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  // The whole file goes in at once, so when pageout later returns 0 there is nothing more to feed:
  // at most a cut-off page is left over.
  ogg_sync_wrote(&d.sync, static_cast<long>(bytes.size()));

  DecodedAudio out;
  int headers = 0;
  bool ended = false;
  ogg_int64_t lastGranule = -1;
  ogg_page page;
  for (;;) {
    const int got = ogg_sync_pageout(&d.sync, &page);
    if (got == 0) break;  // every whole page read
    if (got < 0) {
      return fail("corrupt Ogg page (bad checksum or framing)");
    }
    if (!d.streamReady) {
      // The first page picks the stream: its serial number decides which pages are followed from
      // here on.
      if (!ogg_page_bos(&page)) {
        return fail("the first Ogg page does not begin a stream");
      }
      if (ogg_stream_init(&d.stream, ogg_page_serialno(&page)) != 0) {
        return fail("out of memory");
      }
      d.streamReady = true;
    }
    // Pages of other streams (a multiplexed file) are not this sound's.
    if (ogg_page_serialno(&page) != d.stream.serialno) continue;
    if (ogg_stream_pagein(&d.stream, &page) != 0) {
      return fail("corrupt Ogg page");
    }
    ogg_packet packet;
    for (;;) {
      const int packets = ogg_stream_packetout(&d.stream, &packet);
      // A packet may run on into the next page; the stream state keeps the part it has.
      if (packets == 0) break;
      if (packets < 0) {
        return fail("missing or corrupt Ogg data (a gap in the stream)");
      }
      if (headers < 3) {
        if (vorbis_synthesis_headerin(&d.info, &d.comment, &packet) != 0) {
          return fail(headers == 0 ? "not a Vorbis stream" : "corrupt Vorbis header");
        }
        if (++headers < 3) continue;
        if (d.info.channels < 1 || d.info.channels > 2) {
          return fail("only mono and stereo streams are supported");
        }
        if (d.info.rate < MIN_RATE || d.info.rate > MAX_RATE) {
          return fail("unsupported sample rate " + std::to_string(d.info.rate));
        }
        if (vorbis_synthesis_init(&d.dsp, &d.info) != 0) {
          return fail("corrupt Vorbis header");
        }
        d.dspReady = true;
        if (vorbis_block_init(&d.dsp, &d.block) != 0) {
          return fail("out of memory");
        }
        d.blockReady = true;
        out.channels = d.info.channels;
        out.frequency = static_cast<int>(d.info.rate);
        continue;
      }
      const int decoded = vorbis_synthesis(&d.block, &packet);
      if (decoded == OV_ENOTAUDIO) continue;  // an empty or stray packet carries no sound
      if (decoded != 0 || vorbis_synthesis_blockin(&d.dsp, &d.block) != 0) {
        return fail("corrupt Vorbis audio packet");
      }
      float** pcm = nullptr;
      for (int frames; (frames = vorbis_synthesis_pcmout(&d.dsp, &pcm)) > 0;) {
        const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(out.channels);
        if (out.samples.size() + samples > MAX_SAMPLES) {
          return fail("longer than " + std::to_string(MAX_SAMPLES) + " samples");
        }
        // libvorbis gives one array per channel, and they are interleaved here. In stereo with at
        // = 100, frame 3 of channel 1 lands at 100 + 3 * 2 + 1 = 107.
        const size_t at = out.samples.size();
        out.samples.resize(at + samples);
        for (int f = 0; f < frames; ++f)
          for (int c = 0; c < out.channels; ++c)
            out.samples[at + static_cast<size_t>(f) * static_cast<size_t>(out.channels) + static_cast<size_t>(c)] =
                ToSample(pcm[c][f]);
        // Marks the frames as used; otherwise pcmout would hand out the same ones again.
        vorbis_synthesis_read(&d.dsp, frames);
      }
    }
    // A page on which no packet ends carries -1, so the last real position is kept.
    if (ogg_page_granulepos(&page) >= 0) lastGranule = ogg_page_granulepos(&page);
    if (ogg_page_eos(&page)) {
      ended = true;
      break;  // a chained stream after it is not this sound's
    }
  }
  if (headers < 3) return fail(headers == 0 ? "no Vorbis stream" : "the Vorbis headers are cut short");
  if (!ended) return fail("cut short (the stream's last page is missing)");
  // The last page's position says where the sound ends: the final block may run past it.
  if (lastGranule >= 0) {
    // If 1024 stereo frames were decoded and the position is 1000, 2000 samples remain. The
    // minimum keeps a position beyond the decoded sound from padding it with silence.
    const auto frames = static_cast<std::uint64_t>(lastGranule);
    const size_t samples =
        static_cast<size_t>(std::min<std::uint64_t>(frames, out.samples.size() / static_cast<size_t>(out.channels))) *
        static_cast<size_t>(out.channels);
    out.samples.resize(samples);
  }
  return out;
}

}  // namespace Engine
