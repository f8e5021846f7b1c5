#pragma once
// The engine boundary for exceptions thrown by stream callbacks.

namespace Engine::detail {

/// Call only inside a catch block: logs the exception being handled as an Exception whose trace
/// is `where`, so that the stream goes on with its other subscribers.
void ReportStreamException(const char* where) noexcept;

}  // namespace Engine::detail
