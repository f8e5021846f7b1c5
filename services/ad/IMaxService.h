#pragma once
// IMaxService: the mediation service's own debugger, for the hidden button and a developer
// command. Found through the ServiceLocator.
namespace Tavrel::HcAd {

class IMaxService {
 public:
  virtual ~IMaxService() = default;
  virtual void ShowMediationDebugger() = 0;
};

}  // namespace Tavrel::HcAd
