#include "content/templates/SoundManagerTemplate.h"

#include "engine/resources/Templates.h"
#include "kit/sound/SoundManager.h"

namespace Content {

void SoundManagerTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetName("SoundManager");
    auto& m = root.AddComponent<Tavrel::SoundManager>();
    m.seChannelCount = 4;
    m.masterVolume = 0;
    m.bgmVolume = 0;
    m.seVolume = 0;
    m.muted = false;
    // The game's clip names are resource paths from the asset root ("Sounds/Se/shoot").
    m.assetRootPath = "";
    m.silenceDb = -80;
    m.clipCacheSize = 32;
    m.autoUpdate = true;
  });
}

}  // namespace Content
