#include "input/TouchInputStreamFactory.h"

#include "input/MouseInputStreamAdapter.h"
#include "input/TouchInputStream.h"

namespace HC::Reactive::Input {

std::shared_ptr<ITouchInputStreamService> TouchInputStreamFactory::Create(Engine::Component& updateSource) {
  // The platform reports the first finger as the primary button, so one source serves both.
  auto adapter = std::make_shared<MouseInputStreamAdapter>(updateSource.UpdateStream());
  return std::make_shared<TouchInputStream>(adapter);
}

}  // namespace HC::Reactive::Input
