#pragma once
// The game's mediation and attribution settings, fixed when the build is configured: from the
// environment variables VELMORANT_MAX_SDK_KEY, VELMORANT_MAX_INTERSTITIAL_AD_UNIT_ID,
// VELMORANT_MAX_REWARDED_AD_UNIT_ID, VELMORANT_MAX_BANNER_AD_UNIT_ID and VELMORANT_TENJIN_API_KEY,
// or from the same names in the file VELMORANT_SECRETS_FILE (secrets.env at the repository root
// by default, never committed). Empty when neither gives them: the game then runs without ads.
#include "services/ad/secret/SecretConfig.h"

namespace Tavrel::HcAd {

class SecretConfig : public Secret::SecretConfig {
 public:
  std::string maxSdkKey() const override;
  std::string maxInterstitialAdUnitId() const override;
  std::string maxRewardedAdUnitId() const override;
  std::string maxBannerAdUnitId() const override;
  std::string tenjinApiKey() const override;
};

}  // namespace Tavrel::HcAd
