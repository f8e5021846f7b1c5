/*
 * Stands in for an attribution service by logging what each call would report. One instance is
 * created with the SDK and handed out for every non-empty key, so callers share it and must not
 * delete it.
 */
#include "sdk/attribution/LocalAttributionSdk.h"

#include "engine/core/Log.h"

namespace Sdk {

class LocalAttributionSdk::Instance final : public IAttributionInstance {
 public:
  void OptIn() override { Engine::Log::Info("LocalAttribution.OptIn"); }
  void Connect() override { Engine::Log::Info("LocalAttribution.Connect"); }
  void SendEvent(const std::string& name) override { Engine::Log::Info("LocalAttribution.SendEvent: " + name); }
};

LocalAttributionSdk::LocalAttributionSdk() : instance(std::make_unique<Instance>()) {}
LocalAttributionSdk::~LocalAttributionSdk() = default;

IAttributionInstance* LocalAttributionSdk::GetInstance(const std::string& apiKey) {
  return apiKey.empty() ? nullptr : instance.get();
}

}  // namespace Sdk
