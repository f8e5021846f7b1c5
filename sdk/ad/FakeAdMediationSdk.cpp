/*
 * Records requests as lines of text and plays back the answers a test chooses. Load, show and
 * banner requests only add a line to the list; answers travel the other way, from
 * FinishInitialization and Emit straight into the stored handlers, before those calls return.
 * State kept per format sits in arrays of three indexed by the enum's value, so a new format needs
 * larger arrays.
 */
#include "sdk/ad/FakeAdMediationSdk.h"

#include <sstream>
#include <utility>

namespace Sdk {

// A longer prefix narrows the count: "LoadAd" matches loads of every format, "LoadAd Rewarded"
// those of one. An empty prefix counts all calls.
int FakeAdMediationSdk::Count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& c : calls)
    if (c.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

// Does not check that InitializeSdk was called, and calls the handler again each time it is used.
void FakeAdMediationSdk::FinishInitialization(ConsentDialogState consent) {
  if (initialized) initialized(SdkConfiguration{consent});
}

void FakeAdMediationSdk::SetReady(AdFormat format, bool value) { ready[static_cast<int>(format)] = value; }

bool FakeAdMediationSdk::HasEventHandler(AdFormat format) const {
  return static_cast<bool>(handlers[static_cast<int>(format)]);
}

// The unit, error and reward fields keep their defaults; a test that needs them builds the event
// and uses the other overload.
void FakeAdMediationSdk::Emit(AdFormat format, AdEventType type, double revenue) {
  AdEvent event;
  event.format = format;
  event.type = type;
  event.revenue = revenue;
  Emit(event);
}

void FakeAdMediationSdk::Emit(const AdEvent& event) {
  // Calls a copy, so a handler that replaces or removes itself does not destroy the function being
  // run.
  if (EventHandler handler = handlers[static_cast<int>(event.format)]) handler(event);
}

void FakeAdMediationSdk::SetInitializedHandler(InitializedHandler handler) { initialized = std::move(handler); }

void FakeAdMediationSdk::SetSdkKey(const std::string& key) {
  sdkKey = key;
  // The list holds only the call's name; the key is kept apart in its own field.
  calls.push_back("SetSdkKey");
}

void FakeAdMediationSdk::InitializeSdk() { calls.push_back("InitializeSdk"); }

void FakeAdMediationSdk::SetHasUserConsent(bool consent) {
  userConsent = consent;
  calls.push_back(consent ? "SetHasUserConsent true" : "SetHasUserConsent false");
}

void FakeAdMediationSdk::SetEventHandler(AdFormat format, EventHandler handler) {
  handlers[static_cast<int>(format)] = std::move(handler);
}

void FakeAdMediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
  calls.push_back(std::string("LoadAd ") + AdFormatName(format) + " " + adUnitId);
}

// The unit is ignored, and the query goes to a counter instead of the call list, so polling does
// not clutter the recorded order.
bool FakeAdMediationSdk::IsAdReady(AdFormat format, const std::string&) {
  ++readyQueries[static_cast<int>(format)];
  return ready[static_cast<int>(format)];
}

void FakeAdMediationSdk::ShowAd(AdFormat format, const std::string& adUnitId) {
  calls.push_back(std::string("ShowAd ") + AdFormatName(format) + " " + adUnitId);
}

void FakeAdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  calls.push_back("CreateBanner " + adUnitId +
                  (position == BannerPosition::BottomCenter ? " BottomCenter" : " TopCenter"));
}

void FakeAdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) {
  std::ostringstream text;
  // A stream writes 1.0f as "1", where std::to_string would give "1.000000"; tests that compare
  // the line depend on this.
  text << "SetBannerBackgroundColor " << adUnitId << " " << r << " " << g << " " << b << " " << a;
  calls.push_back(text.str());
}

void FakeAdMediationSdk::ShowBanner(const std::string& adUnitId) { calls.push_back("ShowBanner " + adUnitId); }
void FakeAdMediationSdk::HideBanner(const std::string& adUnitId) { calls.push_back("HideBanner " + adUnitId); }
void FakeAdMediationSdk::ShowMediationDebugger() { calls.push_back("ShowMediationDebugger"); }

}  // namespace Sdk
