/*
 * Maps enum values to string literals, which the caller must not free. FakeAdMediationSdk builds
 * its recorded calls from the format names, so renaming one changes what its prefixes match.
 */
#include "sdk/ad/IAdMediationSdk.h"

namespace Sdk {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::Banner: return "Banner";
  }
  return "Unknown";
}

const char* ConsentDialogStateName(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Unknown: return "Unknown";
    case ConsentDialogState::Applies: return "Applies";
    case ConsentDialogState::DoesNotApply: return "DoesNotApply";
  }
  return "Unknown";
}

}  // namespace Sdk
