/*
 * Polls the pending saves every frame; a due notice is taken, logged and shown, and the same
 * update hides it once its time on the real clock has run out.
 */
#include "kit/ui/SaveFailureNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PendingSaves.h"

namespace Tavrel {

void SaveFailureNotice::Awake() {
  if (root) root->SetActive(false);
  if (text) text->SetText(TEXT);
}

void SaveFailureNotice::Update() {
  const float now = Engine::Time::RealtimeSinceStartup();
  if (Engine::PendingSaves::NoticeDue()) {
    Engine::PendingSaves::TakeNotice();
    Engine::Log::Info("SaveFailureNotice: the player is told that progress cannot be saved");
    shownAt = now;
    if (root) root->SetActive(true);
  }
  // Showing() is false without a root, so root is never dereferenced when unset.
  if (Showing() && now - shownAt >= SHOW_SECONDS) root->SetActive(false);
}

bool SaveFailureNotice::Showing() const { return root && root->ActiveSelf(); }

}  // namespace Tavrel
