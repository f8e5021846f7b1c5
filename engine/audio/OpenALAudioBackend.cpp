/*
 * Plays each voice through an OpenAL source of its own, while voices playing the same clip share
 * one buffer. Play asks BufferFor for the clip's buffer, which is uploaded on first use and
 * cached; Update deletes it once the clip has expired. Suspend pauses the playing sources and
 * marks them with pausedBySuspend, and Play, Stop and IsPlaying all take that mark into account.
 * The device and context are either opened and owned here or borrowed from a loopback, which
 * decides what the destructor closes.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/AudioLoopback.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's audio contexts follow the application: suspended while it is paused (a hidden
// page), running again when it resumes. The context itself is made inside the player's first
// gesture (AudioSystem), so it is allowed to run.
// clang-format off
EM_JS(void, VelmorantAudioContextsSuspend, (int suspend), {
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var c = AL.contexts[id];
    if (!c || !c.audioCtx) continue;
    if (suspend && c.audioCtx.state === "running") c.audioCtx.suspend();
    if (!suspend && c.audioCtx.state === "suspended") c.audioCtx.resume();
  }
});
// clang-format on
#endif

namespace Engine {

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("OpenALAudioBackend: no audio device opens; sound is off");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("OpenALAudioBackend: cannot create an audio context; sound is off");
    // The context goes before its device, since OpenAL will not close a device that still has
    // contexts.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  auto backend = std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend());
  backend->device = device;
  backend->context = context;
  // Turns distance attenuation off, so gain comes only from the voice and master volumes.
  alDistanceModel(AL_NONE);
  return backend;
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OnLoopback(std::shared_ptr<AudioLoopback> loopback) {
  if (!loopback) return nullptr;
  // The al* calls act on the current context, so the loopback's must be current before the
  // distance model is set.
  alcMakeContextCurrent(static_cast<ALCcontext*>(loopback->Context()));
  auto backend = std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend());
  backend->device = loopback->Device();
  backend->context = loopback->Context();
  // Moved last, because the two lines above still read the device and context through the
  // parameter.
  backend->loopback = std::move(loopback);
  alDistanceModel(AL_NONE);
  return backend;
}

OpenALAudioBackend::~OpenALAudioBackend() {
  // Sources go before buffers, as OpenAL refuses to delete a buffer still attached to a source.
  // Both need the context, so this happens before it is released below.
  for (auto& [id, v] : voices) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.buffer);
  if (loopback) return;  // the loopback closes its own device
  // A context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  if (context) alcDestroyContext(static_cast<ALCcontext*>(context));
  if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
}

int OpenALAudioBackend::CreateVoice() {
  Voice v;
  alGenSources(1, &v.source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenALAudioBackend: cannot create a source");
    // The voice is still registered and gets a valid id, but source 0 marks it as silent: the
    // per-voice methods test for it and do nothing, or report not playing and time 0.
    v.source = 0;
  } else {
    // A relative position of zero pins the source to the listener, so moving the listener neither
    // pans nor fades it.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
  }
  voices[nextId] = std::move(v);
  return nextId++;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  if (it->second.source) {
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
  }
  voices.erase(it);
}

// Returns the clip's cached buffer, or uploads its samples into a new one. Returns 0 when the
// upload fails; the failure is not cached, so the next Play tries again.
unsigned OpenALAudioBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = buffers.find(clip.get());
  if (it != buffers.end()) {
    if (!it->second.clip.expired()) return it->second.buffer;
    // The key is a raw address. An expired entry under it belongs to an earlier clip whose memory
    // this one now occupies, so its buffer holds the wrong samples and must be replaced.
    alDeleteBuffers(1, &it->second.buffer);
    buffers.erase(it);
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes over all channels: 44100 stereo frames are 88200 samples, or 176400
  // bytes.
  alBufferData(buffer, format, clip->Samples().data(),
               static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t)), clip->Frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenALAudioBackend: cannot upload clip '" + clip->Name() + "'");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

void OpenALAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) {
  auto it = voices.find(voice);
  if (it == voices.end() || !it->second.source) return;
  Voice& v = it->second;
  // A source's buffer cannot be changed while it is playing or paused, so it is stopped and
  // detached first. This also leaves the voice silent when the clip is null, empty or fails to
  // upload.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  // This shared reference keeps the clip from expiring while its buffer is attached, which is what
  // stops Update from deleting a buffer in use.
  v.clip = clip;
  v.pausedBySuspend = false;
  if (!clip || clip->FrameCount() == 0) return;
  const unsigned buffer = BufferFor(clip);
  if (!buffer) return;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(v.source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->Length()));
  if (suspended) {
    // Started while suspended, the voice only gets the mark: IsPlaying reports true, and
    // Suspend(false) starts it from the offset set above.
    v.pausedBySuspend = true;
    alSourcePause(v.source);
  } else {
    alSourcePlay(v.source);
  }
}

void OpenALAudioBackend::Stop(int voice) {
  if (auto it = voices.find(voice); it != voices.end() && it->second.source) {
    alSourceStop(it->second.source);
    alSourceRewind(it->second.source);
    // Without this, IsPlaying would still report true and the next resume would start the stopped
    // voice.
    it->second.pausedBySuspend = false;
  }
}

void OpenALAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = voices.find(voice); it != voices.end() && it->second.source)
    alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}
void OpenALAudioBackend::SetPitch(int voice, float pitch) {
  // OpenAL needs a pitch above zero, so 0 or less becomes 0.01, a crawl at 1% speed; the null back
  // end stands still at 0.
  if (auto it = voices.find(voice); it != voices.end() && it->second.source)
    alSourcef(it->second.source, AL_PITCH, std::max(pitch, 0.01f));
}
void OpenALAudioBackend::SetLoop(int voice, bool loop) {
  if (auto it = voices.find(voice); it != voices.end() && it->second.source)
    alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioBackend::IsPlaying(int voice) const {
  auto it = voices.find(voice);
  if (it == voices.end() || !it->second.source) return false;
  // The source itself reads as paused here, but its clip has not ended, so callers must not take
  // the voice for finished.
  if (it->second.pausedBySuspend) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenALAudioBackend::Time(int voice) const {
  auto it = voices.find(voice);
  if (it == voices.end() || !it->second.source) return 0;
  ALfloat seconds = 0;
  alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenALAudioBackend::SetTime(int voice, float seconds) {
  auto it = voices.find(voice);
  if (it == voices.end() || !it->second.source || !it->second.clip) return;
  alSourcef(it->second.source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, it->second.clip->Length()));
}

void OpenALAudioBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f)); }

void OpenALAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  // OpenAL is right-handed with -z forward; the engine looks along +z, so z is mirrored.
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  // Forward fills the first three values and up the last three. An engine forward of (0, 0, 1)
  // becomes (0, 0, -1), OpenAL's own default direction.
  const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::Suspend(bool value) {
  if (value == suspended) return;
  suspended = value;
#ifdef __EMSCRIPTEN__
  VelmorantAudioContextsSuspend(value ? 1 : 0);
#endif
  for (auto& [id, v] : voices) {
    if (!v.source) continue;
    if (value) {
      ALint state = AL_STOPPED;
      // The state is asked of OpenAL because a source that reaches its end stops by itself. Only
      // those still playing are marked, so resuming does not restart finished or stopped voices.
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(v.source);
        v.pausedBySuspend = true;
      }
    } else if (v.pausedBySuspend) {
      v.pausedBySuspend = false;
      alSourcePlay(v.source);
    }
  }
}

// The device advances playback by itself, so the frame time is unused. An expired clip is held by
// no voice, hence its buffer is attached to no source and can be deleted.
void OpenALAudioBackend::Update(float /*realDelta*/) {
  // Buffers of clips that nobody holds any more.
  for (auto it = buffers.begin(); it != buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
