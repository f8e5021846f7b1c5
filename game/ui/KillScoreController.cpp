/*
 * Turns each reported hit into at most one caption. ShowHitInfo chooses the caption and its sound
 * from the bullet's HitCount and Index, then Show takes a text from the ring, clears its previous
 * animation and starts a new one. Enemy hits alone change the run counters; a goal box returns
 * before touching them.
 */
#include "game/ui/KillScoreController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "services/sound/Sound.h"

namespace Game {

namespace {

struct Line {
  Sound::Se se;
  const char* text;
};

// By the bullet's kill count (2 .. 6 and more).
constexpr std::array<Line, 5> MULTI_KILLS{{
    {Sound::Se::Skewer_DoubleKill, "DOUBLE KILL"},
    {Sound::Se::Skewer_TripleKill, "TRIPLE KILL"},
    {Sound::Se::Skewer_QuadKill, "QUAD KILL"},
    {Sound::Se::Skewer_PentaKill, "PENTA KILL"},
    {Sound::Se::Skewer_UltraKill, "ULTRA KILL"},
}};

// By the run's length before this kill (1 .. 8 and more).
constexpr std::array<Line, 8> COMBOS{{
    {Sound::Se::Combo_Double, "DOUBLE COMBO"},
    {Sound::Se::Combo_Triple, "TRIPLE COMBO"},
    {Sound::Se::Combo_KillingSpree, "KILLING SPREE"},
    {Sound::Se::Combo_Rampage, "RAMPAGE"},
    {Sound::Se::Combo_Unstoppable, "UNSTOPPABLE"},
    {Sound::Se::Combo_Dominating, "DOMINATING"},
    {Sound::Se::Combo_Godlike, "GODLIKE"},
    {Sound::Se::Combo_Legendary, "LEGENDARY"},
}};

}  // namespace

void KillScoreController::Reset() {
  killCount = 0;
  lastBulletIndex = 0;
}

void KillScoreController::ShowHitInfo(Engine::Vector3 screenPos, HitKind kind, const ShotInfo& info) {
  if (kind == HitKind::GoalBox) {
    Show("X" + std::to_string(info.coinOrMultiplier), screenPos);
    return;
  }
  if (kind != HitKind::Enemy) return;
  const Bullet* bullet = info.bullet.Get();
  const int hits = bullet ? bullet->HitCount : 0;
  const int index = bullet ? bullet->Index : 0;
  // Several kills by one bullet take precedence over a combo, yet still lengthen the run. The
  // table starts at 2 kills: 2 hits give entry 0, and 9 hits are capped to 6 and give entry 4,
  // "ULTRA KILL".
  if (hits >= 2) {
    ++killCount;
    const Line& line = MULTI_KILLS[static_cast<size_t>(std::min(hits, 6) - 2)];
    Sound::Play(line.se);
    Show(line.text, screenPos);
  } else if (index - lastBulletIndex <= 1) {
    // The run goes on for the same bullet or the next one: after bullet 4, bullet 5 continues it
    // and bullet 6 starts anew. The first kill (before = 0) is silent, the second reads entry 0,
    // and from the ninth on it stays at "LEGENDARY".
    const int before = killCount++;
    if (before >= 1) {
      const Line& line = COMBOS[static_cast<size_t>(std::min(before, 8) - 1)];
      Sound::Play(line.se);
      Show(line.text, screenPos);
    }
  } else {
    if (info.isHeadShot) {
      Sound::Play(Sound::Se::Headshot);
      Show("HEADSHOT", screenPos);
    }
    // This kill is the first of the new run, so a following one shows "DOUBLE COMBO".
    killCount = 1;
  }
  lastBulletIndex = index;
}

void KillScoreController::Show(const std::string& value, Engine::Vector3 screenPos) {
  Engine::Text* text = pool.GetItem();
  if (!text) return;
  text->SetText(value);
  auto* rect = text->gameObject().GetComponent<Engine::RectTransform>();
  Engine::Transform& t = text->transform();
  // The ring may return a text still in use. Its old tweens are finished before SetActive(true),
  // because the old fade ends by hiding this same object.
  Engine::Tweens::Complete(*text);
  Engine::Tweens::Complete(t);
  if (rect) Engine::Tweens::Complete(*rect);
  text->gameObject().SetActive(true);
  text->SetColor(Engine::Colors::White);

  // The text's own size on screen (its rectangle's corners are in screen pixels).
  float w = 0, h = 0;
  if (rect) {
    const auto corners = rect->WorldCorners();
    w = std::abs(corners[2].x - corners[0].x);
    h = std::abs(corners[2].y - corners[0].y);
  }
  const float sw = static_cast<float>(Engine::Screen::Width());
  const float sh = static_cast<float>(Engine::Screen::Height());
  // std::clamp needs low <= high, hence the max: on a 1080 wide screen a 300 wide text stays
  // within 300..780, while a 700 wide one is pinned to 700.
  const float x = std::clamp(screenPos.x, w, std::max(w, sw - w));
  const float y = std::clamp(screenPos.y, h, std::max(h, sh - h));
  t.SetPosition({x, y, screenPos.z});

  Engine::Tweens::Scale(t, 1.0f, 0.25f).From(0.0f);
  Engine::Tweens::MoveY(t, 200.0f, 1.0f).SetRelative().SetEase(Engine::Ease::OutCubic);
  Engine::GameObject* object = &text->gameObject();
  Engine::UiTweens::Fade(*text, 0.0f, 0.5f)
      .From(1.0f)
      .SetDelay(0.5f)
      .SetEase(Engine::Ease::OutCubic)
      .OnComplete([ref = Engine::Ref<Engine::GameObject>(object)] {
        if (auto* o = ref.Get()) o->SetActive(false);
      });
}

}  // namespace Game
