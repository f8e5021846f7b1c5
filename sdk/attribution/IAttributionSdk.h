#pragma once
// IAttributionSdk: what the kit needs of an outside install-attribution service: an instance
// obtained by the service's API key (or none), opting the user in, connecting (at start and
// whenever the application comes back to the foreground) and sending a custom event by name.
// Main thread only. The API key is a setting of the build: implementations never log it.
#include <string>

namespace Sdk {

class IAttributionInstance {
 public:
  virtual ~IAttributionInstance() = default;
  /// The user agreed to the processing of personal data.
  virtual void OptIn() = 0;
  /// Starts (or resumes) a session.
  virtual void Connect() = 0;
  virtual void SendEvent(const std::string& name) = 0;
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  /// The instance for `apiKey`, or nullptr when there is none (an empty key gives none). The
  /// SDK owns it; it lives as long as the SDK.
  virtual IAttributionInstance* GetInstance(const std::string& apiKey) = 0;
};

}  // namespace Sdk
