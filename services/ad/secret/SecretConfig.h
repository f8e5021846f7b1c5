#pragma once
// The mediation and attribution settings: the keys and ad-unit identifiers of the outside
// services. This base gives the empty string for each (a build without ads); the game's
// Tavrel::HcAd::SecretConfig gives the values of the build. Never write them to a log, a crash
// report or an analytics event.
#include <string>

namespace Tavrel::HcAd::Secret {

class SecretConfig {
 public:
  virtual ~SecretConfig() = default;
  /// The ad-mediation service's key: 86 letters, digits, '_' and '-'.
  virtual std::string maxSdkKey() const { return {}; }
  /// Ad-unit identifiers: 16 lowercase hexadecimal digits each.
  virtual std::string maxInterstitialAdUnitId() const { return {}; }
  virtual std::string maxRewardedAdUnitId() const { return {}; }
  virtual std::string maxBannerAdUnitId() const { return {}; }
  /// The attribution service's API key: 32 uppercase letters and digits.
  virtual std::string tenjinApiKey() const { return {}; }
};

}  // namespace Tavrel::HcAd::Secret
