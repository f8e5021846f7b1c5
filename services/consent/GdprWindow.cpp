/*
 * Decides whether to show the consent window and records the answer in the Gdpr flags. The button
 * handler only sets gdprAccepted; the waiting GdprCheck routine sees it on a later frame and does
 * the hiding and storing.
 */
#include "services/consent/GdprWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/Gdpr.h"

#ifndef VELMORANT_PRIVACY_POLICY_URL
// Used only when the build has not defined the macro itself.
#define VELMORANT_PRIVACY_POLICY_URL "https://velmorant.example/privacy"
#endif

namespace Game {

std::string GdprWindow::PrivacyPolicyUrl() { return VELMORANT_PRIVACY_POLICY_URL; }

void GdprWindow::Awake() { gameObject().SetActive(false); }

Engine::Routine GdprWindow::GdprCheck(std::optional<bool> needsGdprConsent) {
  if (Gdpr::CanSkipCheck()) co_return;
  if (!needsGdprConsent.has_value()) co_return;
  if (!*needsGdprConsent) {
    Gdpr::SetCanSkipCheck(true);
    co_return;
  }
  gameObject().SetActive(true);
  while (!gdprAccepted) co_await Engine::WaitNextFrame{};
  gameObject().SetActive(false);
  // Acceptance is stored first, so a stop between the two calls cannot leave the check skippable
  // without it.
  Gdpr::SetAccepted(true);
  Gdpr::SetCanSkipCheck(true);
}

void GdprWindow::OnClickGdprAccept() {
  Engine::Log::Info("OnClickGdprAccept");
  gdprAccepted = true;
}

void GdprWindow::OnClickGdprPrivacyPolicy() {
  Engine::Log::Info("OnClickGdprPrivacyPolicy");
  if (!Engine::Application::OpenURL(PrivacyPolicyUrl()))
    Engine::Log::Warning("GdprWindow: the privacy policy could not be opened");
}

}  // namespace Game
