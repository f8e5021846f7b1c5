/*
 * Polls an asynchronous load until it settles into audio data or an error text, after which
 * further updates return at once.
 */
#include "kit/sound/Clip.h"

#include "engine/core/Log.h"

namespace Tavrel {

Clip::Clip(std::string name, std::shared_ptr<Engine::ResourceRequest> loadRequest)
    : name(std::move(name)), loadRequest(std::move(loadRequest)) {}

void Clip::ManualUpdate() {
  if (!Loading() || !loadRequest || !loadRequest->IsDone()) return;
  std::string message;
  if (!loadRequest->HasAsset()) {
    message = "can't load asset name=" + name;
  } else if (auto data = loadRequest->Asset<Engine::AudioClip>()) {
    audioClip = std::move(data);
    return;
  } else {
    message = "the asset is not AudioClip type=" + loadRequest->AssetTypeName();
  }
  exception = message;
  Engine::Log::Exception(message, "Tavrel.Clip.ManualUpdate");
}

// Without data or error Loading() is true again, but ManualUpdate does nothing because the request
// is gone.
void Clip::Release() {
  audioClip.reset();
  loadRequest.reset();
}

}  // namespace Tavrel
