/*
 * Returns the settings compiled into the build as string constants, so changing one takes a new
 * configure and build. An empty value is valid, and AdManager leaves out what depends on it.
 */
#include "services/ad/SecretConfig.h"

// Generated at configure time (services/CMakeLists.txt) into the build folder only.
#include "services/ad/SecretValues.h"

namespace Tavrel::HcAd {

std::string SecretConfig::maxSdkKey() const { return VELMORANT_SECRET_MAX_SDK_KEY; }
std::string SecretConfig::maxInterstitialAdUnitId() const { return VELMORANT_SECRET_MAX_INTERSTITIAL_AD_UNIT_ID; }
std::string SecretConfig::maxRewardedAdUnitId() const { return VELMORANT_SECRET_MAX_REWARDED_AD_UNIT_ID; }
std::string SecretConfig::maxBannerAdUnitId() const { return VELMORANT_SECRET_MAX_BANNER_AD_UNIT_ID; }
std::string SecretConfig::tenjinApiKey() const { return VELMORANT_SECRET_TENJIN_API_KEY; }

}  // namespace Tavrel::HcAd
