/*
 * Opens an OpenAL Soft loopback device with one context and mixes its sound on request. Open looks
 * up the extension's functions at run time, checks the format, then makes the context and leaves
 * it current. Render calls the mixing function kept from Open, and the destructor releases the
 * context before the device. In the web build Open reports failure and Render does nothing.
 */
#include "engine/audio/AudioLoopback.h"

#ifndef __EMSCRIPTEN__
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

std::shared_ptr<AudioLoopback> AudioLoopback::Open(int, std::string* whyNot) {
  if (whyNot) *whyNot = "no loopback audio device in the web build";
  return nullptr;
}

AudioLoopback::~AudioLoopback() = default;

void AudioLoopback::Render(std::int16_t*, int) {}

#else

std::shared_ptr<AudioLoopback> AudioLoopback::Open(int frequency, std::string* whyNot) {
  // Returns nullptr for every failure, so a caller that passes no whyNot can still test the
  // result.
  auto fail = [whyNot](const char* reason) {
    if (whyNot) *whyNot = reason;
    return nullptr;
  };
  if (frequency < 8000 || frequency > 192000) return fail("the loopback mixes at 8000 to 192000 Hz");
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("OpenAL has no loopback device");
  auto openDevice =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // The extension's functions are not linked in, so a null pointer must be caught here before the
  // first call through it.
  if (!openDevice || !supported || !render) return fail("OpenAL's loopback functions are missing");
  ALCdevice* device = openDevice(nullptr);
  if (!device) return fail("OpenAL cannot open a loopback device");
  if (!supported(device, frequency, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    alcCloseDevice(device);
    return fail("the loopback device cannot mix 16-bit stereo at that rate");
  }
  // The list is pairs of name and value, ended by 0. Its format and rate must be the ones just
  // checked with the device.
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, frequency, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    // Reached both when no context was made and when one was made but could not become current;
    // only the second has a context to destroy.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return fail("OpenAL cannot make a context on the loopback device");
  }
  // The constructor is private, so std::make_shared cannot be used here.
  std::shared_ptr<AudioLoopback> out(new AudioLoopback());
  out->frequency = frequency;
  out->device = device;
  out->context = context;
  out->render = reinterpret_cast<void*>(render);
  return out;
}

AudioLoopback::~AudioLoopback() {
  // A context must not be current when it is destroyed. If another context is current by now, it
  // is left alone.
  if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context));
  alcCloseDevice(static_cast<ALCdevice*>(device));
}

// The buffer needs room for frames * CHANNELS samples: at 48000 Hz, one sixtieth of a second is
// 800 frames, or 1600 samples.
void AudioLoopback::Render(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render)(static_cast<ALCdevice*>(device), out, frames);
}

#endif

}  // namespace Engine
