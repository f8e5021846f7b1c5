#pragma once
// GdprWindow: asks the player, once, to accept the processing of personal data before
// advertising starts, where the mediation service says that consent applies. The object hides
// itself when it is made; GdprCheck shows it only when it must:
//   CanSkipCheck true          stays hidden, flags unchanged;
//   requirement unknown        stays hidden, flags unchanged (asked again at the next start);
//   consent does not apply     stays hidden, CanSkipCheck set;
//   consent applies            shown until the accept button is pressed, then hidden with
//                              Accepted and then CanSkipCheck set.
// There is no decline and no time-out. The privacy-policy button opens PrivacyPolicyUrl (the
// build setting VELMORANT_PRIVACY_POLICY_URL) through the engine's URL opening and leaves the
// window open.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace Game {

class GdprWindow final : public Engine::Component {
 public:
  /// The name of the window's accept button.
  static constexpr const char* ACCEPT_BUTTON_NAME = "AcceptButton";
  /// The address of the privacy policy this build opens.
  static std::string PrivacyPolicyUrl();

  /// A routine; await it from a routine of your own.
  Engine::Routine GdprCheck(std::optional<bool> needsGdprConsent);
  void OnClickGdprAccept();
  void OnClickGdprPrivacyPolicy();

  bool GdprAccepted() const { return gdprAccepted; }

  void Awake() override;

 private:
  bool gdprAccepted = false;
};

}  // namespace Game
