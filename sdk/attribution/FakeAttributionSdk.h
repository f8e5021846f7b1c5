#pragma once
// FakeAttributionSdk: a recording attribution service for tests. `available` decides whether
// GetInstance answers with an instance; every call lands in `calls` ("GetInstance KEY",
// "OptIn", "Connect", "SendEvent NAME").
#include <memory>
#include <string>
#include <vector>

#include "sdk/attribution/IAttributionSdk.h"

namespace Sdk {

class FakeAttributionSdk final : public IAttributionSdk {
 public:
  FakeAttributionSdk();
  ~FakeAttributionSdk() override;

  bool available = true;
  std::vector<std::string> calls;
  int Count(const std::string& call) const;

  IAttributionInstance* GetInstance(const std::string& apiKey) override;

 private:
  class Instance;
  std::unique_ptr<Instance> instance;
};

}  // namespace Sdk
