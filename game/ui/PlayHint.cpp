/*
 * Decides from level loads and shots when the two hints appear, and animates them. OnLevelLoaded
 * starts the counters afresh, OnShot sorts each shot by its mean z direction and updates both the
 * counters and the stored flags, and the end or failure of a level hides everything. Whether a
 * hint is showing is read from its object's active state, so no separate flag has to be kept in
 * step.
 */
#include "game/ui/PlayHint.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/data/PlayHints.h"
#include "game/level/Level.h"

namespace Game {

namespace {
/// How far the hand moves down as it taps (interface units), and how small it gets.
constexpr float PRESS_DEPTH = 24.0f;
constexpr float PRESS_SCALE = 0.86f;
}  // namespace

void PlayHint::Awake() {
  // Must be read before HideAll, because hiding the tap hint writes handRestY back to the hand.
  if (auto* h = hand.Get()) handRestY = h->AnchoredPosition().y;
  HideAll();
}

void PlayHint::InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                                const Engine::Observable<RayArray>& shotStream,
                                const Engine::Observable<Level*>& levelEndStream,
                                const Engine::Observable<Level*>& levelFailedStream) {
  levelLoadStream
      .Subscribe([this](Level* level) {
        if (level) OnLevelLoaded(*level);
      })
      .AddTo(*this);
  shotStream.Subscribe([this](const RayArray& rays) { OnShot(rays); }).AddTo(*this);
  levelEndStream.Subscribe([this](Level*) { HideAll(); }).AddTo(*this);
  levelFailedStream.Subscribe([this](Level*) { HideAll(); }).AddTo(*this);
}

bool PlayHint::TapHintShown() const {
  auto* o = tapHint.Get();
  return o && o->ActiveSelf();
}

bool PlayHint::RhythmHintShown() const {
  auto* o = rhythmHint.Get();
  return o && o->ActiveSelf();
}

void PlayHint::OnLevelLoaded(const Level& level) {
  levelIndex = level.Index();
  backwardTaps = 0;
  forwardRun = 0;
  ShowRhythmHint(false);
  ShowTapHint(!Data::PlayHints::TapUnderstood());
}

void PlayHint::OnShot(const RayArray& rays) {
  // Handled before the empty check, so even a shot without rays counts as the player's first.
  if (TapHintShown()) ShowTapHint(false);
  if (!Data::PlayHints::TapUnderstood()) Data::PlayHints::SetTapUnderstood(true);
  if (rays.empty()) return;
  Engine::Vector3 sum{0, 0, 0};
  for (const Engine::Ray& ray : rays) sum += ray.direction;
  // The mean lets a spread of rays count as one shot: z values 0.9, 0.5 and -0.2 give 0.4, which
  // is above 0.25 and so backward. A mean from -0.25 to 0.25 changes neither counter.
  const float z = sum.z / static_cast<float>(rays.size());
  if (z > DIRECTION_Z) {  // the recoil threw the gun back down the course
    forwardRun = 0;
    // Backward shots need not be consecutive: a forward shot clears this count only while the hint
    // is showing. Backward, forward, backward, backward therefore reaches 3 and brings the hint
    // up.
    ++backwardTaps;
    if (backwardTaps >= BACKWARD_TAPS_FOR_HINT && levelIndex < RHYTHM_HINT_LEVELS &&
        !Data::PlayHints::RhythmUnderstood())
      ShowRhythmHint(true);
  } else if (z < -DIRECTION_Z) {
    ++forwardRun;
    if (RhythmHintShown()) {
      ShowRhythmHint(false);
      backwardTaps = 0;
    }
    // Three forward shots with no backward one between them store the flag; shots in the neutral
    // band do not break the run. Testing the flag first avoids storing it again on later shots.
    if (forwardRun >= FORWARD_TAPS_UNDERSTOOD && !Data::PlayHints::RhythmUnderstood())
      Data::PlayHints::SetRhythmUnderstood(true);
  }
}

void PlayHint::ShowTapHint(bool shown) {
  Engine::GameObject* root = tapHint.Get();
  if (!root) return;
  Engine::RectTransform* h = hand.Get();
  Engine::Image* ring = ripple.Get();
  // The old loops end before anything is reset, or they would overwrite the rest pose. The ring
  // needs two kills because its fade runs on the image and its scale on the rect transform.
  if (h) Engine::Tweens::Kill(*h);
  if (ring) {
    Engine::Tweens::Kill(*ring);
    Engine::Tweens::Kill(ring->rectTransform());
  }
  if (h) {  // back to rest: a tap stopped halfway leaves the hand down
    h->SetLocalScale({1, 1, 1});
    h->SetAnchoredPositionY(handRestY);
  }
  root->SetActive(shown);
  if (!shown) return;
  if (h) {
    // Each leg lasts half a period, so 0.4 s down and 0.4 s up make one 0.8 s tap. The move below
    // uses the same timing to keep size and position together.
    Engine::UiTweens::Scale(*h, PRESS_SCALE, TAP_PERIOD / 2)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetRealTime();
    Engine::UiTweens::AnchorPosY(*h, handRestY - PRESS_DEPTH, TAP_PERIOD / 2)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetRealTime();
  }
  if (ring) {
    // A ring each time the finger is down.
    Engine::RectTransform& r = ring->rectTransform();
    r.SetLocalScale({0.3f, 0.3f, 1});
    ring->SetAlpha(0);
    // The 0.4 s delay starts the first ring when the hand is at its lowest, and a full period per
    // loop matches the hand's cycle.
    Engine::UiTweens::Scale(r, 1.6f, TAP_PERIOD)
        .From(0.3f)
        .SetEase(Engine::Ease::OutCubic)
        .SetDelay(TAP_PERIOD / 2)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetRealTime();
    Engine::UiTweens::Fade(*ring, 0.0f, TAP_PERIOD)
        .From(0.9f)
        .SetDelay(TAP_PERIOD / 2)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetRealTime();
  }
}

void PlayHint::ShowRhythmHint(bool shown) {
  Engine::GameObject* root = rhythmHint.Get();
  if (!root) return;
  Engine::RectTransform& rect = Engine::RectTransform::Of(*root);
  Engine::Tweens::Kill(rect);
  root->SetActive(shown);
  if (!shown) return;
  // The pulse is started only once the pop-in has completed, since both animate the same scale.
  Engine::UiTweens::Scale(rect, 1.0f, 0.25f)
      .From(0.001f)
      .SetEase(Engine::Ease::OutBack)
      .SetRealTime()
      .OnComplete([r = Engine::Ref<Engine::RectTransform>(&rect)] {
        if (auto* x = r.Get())
          Engine::UiTweens::Scale(*x, 1.06f, 0.5f)
              .SetEase(Engine::Ease::InOutSine)
              .SetLoops(-1, Engine::LoopType::Yoyo)
              .SetRealTime();
      });
}

void PlayHint::HideAll() {
  ShowTapHint(false);
  ShowRhythmHint(false);
}

}  // namespace Game
