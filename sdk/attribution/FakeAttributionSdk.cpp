/*
 * Records attribution calls as text in one list, shared by the SDK and its single instance, so a
 * test can check the order across both.
 */
#include "sdk/attribution/FakeAttributionSdk.h"

#include <algorithm>

namespace Sdk {

class FakeAttributionSdk::Instance final : public IAttributionInstance {
 public:
  explicit Instance(std::vector<std::string>& calls) : calls(calls) {}
  void OptIn() override { calls.push_back("OptIn"); }
  void Connect() override { calls.push_back("Connect"); }
  void SendEvent(const std::string& name) override { calls.push_back("SendEvent " + name); }

 private:
  // Refers to the owner's list, which is declared before `instance` and therefore outlives it.
  std::vector<std::string>& calls;
};

FakeAttributionSdk::FakeAttributionSdk() : instance(std::make_unique<Instance>(calls)) {}
FakeAttributionSdk::~FakeAttributionSdk() = default;

int FakeAttributionSdk::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

IAttributionInstance* FakeAttributionSdk::GetInstance(const std::string& apiKey) {
  // Recorded before availability is checked, so refused requests count too.
  calls.push_back("GetInstance " + apiKey);
  return available ? instance.get() : nullptr;
}

}  // namespace Sdk
