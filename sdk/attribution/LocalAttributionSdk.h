#pragma once
// LocalAttributionSdk: the attribution service of the desktop and web builds. There is no
// outside service; the instance writes each call to the log ("LocalAttribution.Connect",
// "LocalAttribution.SendEvent: NAME") so that a run shows what would have been reported. The
// key only decides whether there is an instance; it is never kept or logged.
#include <memory>

#include "sdk/attribution/IAttributionSdk.h"

namespace Sdk {

class LocalAttributionSdk final : public IAttributionSdk {
 public:
  LocalAttributionSdk();
  ~LocalAttributionSdk() override;
  IAttributionInstance* GetInstance(const std::string& apiKey) override;

 private:
  class Instance;
  std::unique_ptr<Instance> instance;
};

}  // namespace Sdk
