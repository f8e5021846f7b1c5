/*
 * Classifies the build by searching its package identifier for a case-sensitive "dev", which
 * counts anywhere, even inside a longer word.
 */
#include "services/Application.h"

#include "engine/platform/Application.h"

namespace Game {

bool Application::IsDevelopmentIdentifier(std::string_view identifier) {
  return identifier.find("dev") != std::string_view::npos;
}

bool Application::IsDevelopment() {
#if VELMORANT_RELEASE
  return false;
#else
  return IsDevelopmentIdentifier(Engine::Application::Identifier());
#endif
}

}  // namespace Game
