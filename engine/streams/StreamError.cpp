/*
 * Rethrows the exception being handled to learn its type, then logs its message or a fixed text.
 */
#include "engine/streams/StreamError.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine::detail {

void ReportStreamException(const char* where) noexcept {
  try {
    // With no exception being handled, this calls std::terminate.
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", where);
  }
}

}  // namespace Engine::detail
