#pragma once
// Clip: one cached audio asset of the sound kit, loaded asynchronously by name. A clip is
// loading (no data, no error), loaded, or failed (Exception set: it is never played and not
// loaded again until evicted).
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/ResourceRequest.h"

namespace Tavrel {

class Clip {
 public:
  Clip(std::string name, std::shared_ptr<Engine::ResourceRequest> loadRequest);

  const std::string& Name() const { return name; }
  /// The loaded audio data, or nullptr.
  const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return audioClip; }
  /// The error of a failed load, if any.
  const std::optional<std::string>& Exception() const { return exception; }
  bool Loading() const { return !audioClip && !exception; }
  /// Seconds; 0 without data.
  float Length() const { return audioClip ? audioClip->Length() : 0.0f; }
  bool Referenced() const { return referenceCount > 0; }

  /// Takes the result of a finished load; logs a failure as an exception.
  void ManualUpdate();
  /// Forgets the request and the data.
  void Release();

  int referenceCount = 0;
  /// Its node in the manager's recency list.
  std::list<std::shared_ptr<Clip>>::iterator ListNode;

 private:
  std::string name;
  std::shared_ptr<Engine::ResourceRequest> loadRequest;
  std::shared_ptr<Engine::AudioClip> audioClip;
  std::optional<std::string> exception;
};

}  // namespace Tavrel
