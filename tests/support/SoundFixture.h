#pragma once
// A headless world with the null audio back end, a temporary asset folder of generated WAV
// clips, and a sound manager made from code.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "kit/sound/SoundManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Test {

/// A mono 16-bit WAV file of `seconds` of a quiet square wave at 8 kHz.
inline std::string MakeWav(float seconds) {
  const int rate = 8000;
  const int frames = static_cast<int>(seconds * rate);
  std::string out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i / 20) % 2 ? 2000 : -2000));
  return out;
}

class SoundFixture {
 public:
  SoundFixture() {
    Engine::AudioSystem::SetBackendKind(Engine::AudioBackendKind::Null);
    Engine::AudioClip::RegisterLoader();
    Engine::Resources::SetRoot(assets.Path());
  }
  ~SoundFixture() { Engine::Resources::SetRoot(Engine::Resources::DefaultRoot()); }

  void AddClip(const std::string& name, float seconds) { assets.Write(name + ".wav", MakeWav(seconds)); }

  Tavrel::SoundManager& MakeManager(int channels = 4, int cacheSize = 32) {
    auto& o = world->CreateInactiveGameObject("SoundManager");
    auto& m = o.AddComponent<Tavrel::SoundManager>();
    m.seChannelCount = channels;
    m.clipCacheSize = cacheSize;
    o.SetActive(true);
    manager = &m;
    return m;
  }
  /// Loads clips into the cache and waits until they are ready.
  void Preload(const std::vector<std::string>& names) {
    for (auto& n : names) manager->GetClipManager()->Load(n);
    world.Step(2);
  }
  /// Index of the effect channel holding `name`, or -1.
  int ChannelOf(const std::string& name) const {
    const auto& chs = manager->SeChannels();
    for (size_t i = 0; i < chs.size(); ++i)
      if (chs[i].Busy() && chs[i].ClipName() == name) return static_cast<int>(i);
    return -1;
  }

  TempFolder assets;
  TestWorld world;
  LogCapture log;
  Tavrel::SoundManager* manager = nullptr;
};

}  // namespace Test
