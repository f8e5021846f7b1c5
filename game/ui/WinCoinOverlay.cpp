/*
 * Plays the coin award after a won level as one coroutine, and hands control back through a
 * callback. Awake records the scene's sizes and hides everything. Show then lays out the row for
 * this level's numbers and starts the coroutine, which animates, banks the coins and only then
 * enables the background button. A tap and the automatic close both go through that button's click
 * stream into Close, which hides the parts and runs the callback. The row must be laid out before
 * the coroutine starts, because the slide-in reads the amount's width.
 */
#include "game/ui/WinCoinOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserRecord.h"
#include "services/ServiceLocator.h"
#include "services/sound/Sound.h"

namespace Game {

namespace {
std::string Plus(int value) { return "+" + std::to_string(value); }

// Switches the whole game object, not just the component, and does nothing when the reference is
// empty, so a scene may leave parts out.
template <class T>
void SetShown(const Engine::Ref<T>& ref, bool shown) {
  if (T* c = ref.Get()) c->gameObject().SetActive(shown);
}
}  // namespace

void WinCoinOverlay::Awake() {
  // The sizes are read once here, before LayoutRow overwrites them. Reading them at each showing
  // would start from the last shrunk or widened size, so a row fitted to a long number would never
  // recover.
  if (auto* t = coin.Get()) coinFontSize = t->FontSize();
  if (auto* t = multiplier.Get()) multiplierFontSize = t->FontSize();
  if (auto* b = multiplierBox.Get()) boxWidth = b->rectTransform().SizeDelta().x;
  Reset();
  if (auto* r = root.Get()) r->SetActive(false);
  if (auto* b = backgroundButton.Get())
    b->OnClickStream().Subscribe([this](const Engine::Unit&) { Close(); }).AddTo(*this);
}

// Shared by Awake and Close. The main coin icon is not touched here: ShowCo shows it in step 2 and
// hides it in step 6.
void WinCoinOverlay::Reset() {
  SetShown(blackBar, false);
  SetShown(coin, false);
  SetShown(multiplierBox, false);
  if (auto* o = coinImagesRoot.Get()) o->SetActive(false);
  if (auto* b = backgroundButton.Get()) b->SetInteractable(false);
  if (auto* h = continueHint.Get()) h->SetActive(false);
}

namespace {
// The width of `value` on one line of `text` at font size `size` (the text keeps that size).
float WidthAt(Engine::Text& text, const std::string& value, float size) {
  text.SetWrap(false);
  text.SetFontSize(size);
  text.SetText(value);
  return text.PreferredSize().x;
}

// The widest the amount gets while it counts from `total` to `endCoin`: either end, or any
// number of as many digits as the longer one.
float AmountWidth(Engine::Text& text, int total, int endCoin, float size) {
  // Digits can differ in width, so the two ends alone may not be the widest values. For 95
  // counting to 190, this also measures "+000", "+111" and so on up to "+999". The text is left
  // holding the last string measured.
  float widest = std::max(WidthAt(text, Plus(total), size), WidthAt(text, Plus(endCoin), size));
  const size_t digits = std::to_string(std::max(total, endCoin)).size();
  for (char d = '0'; d <= '9'; ++d) widest = std::max(widest, WidthAt(text, "+" + std::string(digits, d), size));
  return widest;
}
}  // namespace

void WinCoinOverlay::LayoutRow(int total, int endCoin, int goal) {
  Engine::Text* amount = coin.Get();
  Engine::Image* box = multiplierBox.Get();
  Engine::Image* icon = mainCoinImage.Get();
  if (!amount || !box) return;
  // The box first: wide enough for its multiplier, which shrinks past a third of the row.
  float boxW = boxWidth;
  if (Engine::Text* m = multiplier.Get()) {
    float size = multiplierFontSize;
    float w = WidthAt(*m, "x" + std::to_string(goal), size);
    // With the default sizes this is 984 / 3 - 2 * 28 = 272.
    const float widest = rowWidth / 3 - 2 * boxPadding;
    if (w > widest) {
      // Width is taken to grow in proportion to font size: at size 60 and width 340, 60 * 272 /
      // 340 gives 48. Rounding down keeps the result on the narrow side, and the width is then
      // measured again at the new size.
      size = std::floor(size * widest / w);
      w = WidthAt(*m, m->GetText(), size);
    }
    boxW = std::max(boxWidth, w + 2 * boxPadding);
  }
  const float iconW = icon ? icon->rectTransform().SizeDelta().x : 0;
  const float room = rowWidth - iconW - boxW - 2 * rowGap;
  // The amount: its widest value at the scene's size, smaller when that does not fit.
  float size = coinFontSize;
  float amountW = AmountWidth(*amount, total, endCoin, size);
  if (amountW > room) {
    size = std::floor(size * room / amountW);
    amountW = AmountWidth(*amount, total, endCoin, size);
  }
  // Measuring left a run of nines in the text, so the starting amount is put back.
  amount->SetText(Plus(total));
  auto& amountRect = amount->rectTransform();
  // The row is centred on x = 0. With an icon of 100, an amount of 300, a box of 200 and gaps of
  // 36, the row is 672 wide and left is -336. The icon's centre lands at -286, the amount's left
  // edge at -200 and the box's centre at 236.
  const float left = -(iconW + rowGap + amountW + rowGap + boxW) / 2;
  if (icon) icon->rectTransform().SetAnchoredPositionX(left + iconW / 2);
  // The pivot moves to the left edge, so the amount's x is where its text area begins, while the
  // icon and box are placed by their centres.
  amountRect.SetPivot({0, 0.5f});
  amountRect.SetSizeDelta({amountW, amountRect.SizeDelta().y});
  amountRect.SetAnchoredPositionX(left + iconW + rowGap);
  auto& boxRect = box->rectTransform();
  boxRect.SetSizeDelta({boxW, boxRect.SizeDelta().y});
  boxRect.SetAnchoredPositionX(left + iconW + rowGap + amountW + rowGap + boxW / 2);
}

bool WinCoinOverlay::IsShowing() const {
  auto* r = root.Get();
  return r && r->ActiveSelf();
}

// A missing coin manager counts as zero coins. In that case the callback runs before Show returns,
// and neither the root nor the stored callback is touched.
void WinCoinOverlay::Show(CloseCallback callback) {
  const int total = levelCoinManager.Get() ? levelCoinManager->TotalCoinInLevel() : 0;
  if (total <= 0) {
    if (callback) callback(false);
    return;
  }
  onClose = std::move(callback);
  closed = false;
  if (auto* r = root.Get()) r->SetActive(true);
  if (auto* coins = levelCoinManager.Get())
    LayoutRow(total, Data::UserRecord::BankedCoins(total, coins->GoalMultiplier()), coins->GoalMultiplier());
  showing = StartRoutine(ShowCo());
}

// Total and goal are copied at the start, so the whole showing uses one pair of numbers. The
// manager can be dereferenced because Show starts this only after reading a positive total from
// it.
Engine::Routine WinCoinOverlay::ShowCo() {
  LevelCoinManager& coins = *levelCoinManager;
  const int total = coins.TotalCoinInLevel();
  const int goal = coins.GoalMultiplier();
  const int levelNumber = coins.LevelNumber();
  const auto& parameter = Data::GameParameter::Instance();

  // 1. The dark band grows.
  if (auto* bar = blackBar.Get()) {
    bar->gameObject().SetActive(true);
    auto& rect = bar->rectTransform();
    const Engine::Vector3 scale = rect.LocalScale();
    rect.SetLocalScale({scale.x, 0.0f, scale.z});
    co_await Engine::UiTweens::Scale(rect, scale, 0.25f).SetEase(Engine::Ease::OutCubic);
  }
  // 2. The amount slides in from the left.
  SetShown(mainCoinImage, true);
  if (auto* text = coin.Get()) {
    text->gameObject().SetActive(true);
    text->SetText(Plus(total));
    Engine::Transform& t = text->transform();
    const float width = text->rectTransform().Size().x * t.LossyScale().x;
    const float x = t.Position().x;
    // With the pivot on the left edge, starting at -100 - width puts the text's right edge at
    // world x = -100.
    co_await Engine::Tweens::MoveX(t, x, 0.25f).From(-100.0f - width).SetEase(Engine::Ease::OutCubic);
  }
  // 3.
  co_await Engine::WaitSeconds{0.3f};
  // 4. The multiplier on its box, tinted like the goal box.
  if (auto* box = multiplierBox.Get()) {
    box->gameObject().SetActive(true);
    if (auto* m = multiplier.Get()) m->SetText("x" + std::to_string(goal));
    const auto& values = parameter.GoalBoxMultipliers;
    const auto found = std::find(values.begin(), values.end(), goal);
    // Multipliers and colours are matched by index: with multipliers 2, 3, 5, a goal of 3 takes
    // the second colour. The size check covers a colour list shorter than the multiplier list.
    const size_t i = static_cast<size_t>(found - values.begin());
    box->SetColor(found != values.end() && i < parameter.GoalBoxColors.size() ? parameter.GoalBoxColors[i]
                                                                              : Engine::Colors::White);
    auto& rect = box->rectTransform();
    const Engine::Vector3 scale = rect.LocalScale();
    rect.SetLocalScale({0, 0, 0});
    co_await Engine::UiTweens::Scale(rect, scale, 0.25f).SetEase(Engine::Ease::OutBack);
  }
  // 5. Count up to the banked total.
  // The shown value lives apart from this routine's frame: the tween may outlive a stopped routine.
  auto animateCoin = std::make_shared<int>(total);
  // Same calculation as the one Show passed to LayoutRow, so the count ends on a value the row was
  // measured for.
  const int endCoin = Data::UserRecord::BankedCoins(total, goal);
  {
    Engine::Ref<Engine::Text> label = coin;
    co_await Engine::Tweens::To([animateCoin] { return *animateCoin; },
                                [animateCoin, label](int v) {
                                  *animateCoin = v;
                                  if (auto* t = label.Get()) t->SetText(Plus(v));
                                },
                                endCoin, 0.3f)
        .SetTarget(*this)
        .OnComplete([label, endCoin] {
          if (auto* t = label.Get()) t->SetText(Plus(endCoin));
        });
  }
  // 6. The coins burst out of the icon.
  Engine::Vector3 from{};
  if (auto* icon = mainCoinImage.Get()) {
    // Read before the icon is hidden; without an icon the burst starts from the zero vector.
    from = icon->transform().Position();
    icon->gameObject().SetActive(false);
  }
  if (auto* o = coinImagesRoot.Get()) o->SetActive(true);
  Sound::Play(Sound::Se::CoinsBuy);
  for (auto& ref : coinImages) {
    auto* image = ref.Get();
    if (!image) continue;
    Engine::Transform& t = image->transform();
    t.SetPosition(from);
    const Engine::Vector3 offset{Engine::Random::Range(-100.0f, 100.0f), Engine::Random::Range(-100.0f, 100.0f), 0};
    // Not awaited, so the images move together. The 0.3 s wait below covers the 0.15 s move.
    Engine::Tweens::Move(t, offset, 0.15f).SetRelative();
  }
  co_await Engine::WaitSeconds{0.3f};
  // 7. ... and fly to the counter.
  const Engine::Vector3 to = coinTargetPos.Get() ? coinTargetPos->transform().Position() : from;
  for (auto& ref : coinImages)
    if (auto* image = ref.Get()) Engine::Tweens::Move(image->transform(), to, 0.5f).SetEase(Engine::Ease::OutCubic);
  // Matches the length of the flight, which is not awaited; change both together, or the images
  // vanish early or linger.
  co_await Engine::WaitSeconds{0.5f};
  // 8. Bank them.
  if (auto* o = coinImagesRoot.Get()) o->SetActive(false);
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>())
    Data::UserRecord(*provider).BankWin(levelNumber, total, goal);
  // Must stay after BankWin: Close stops this coroutine, so an earlier tap would end it before the
  // coins were credited.
  if (auto* b = backgroundButton.Get()) b->SetInteractable(true);
  if (auto* h = continueHint.Get()) h->SetActive(true);
  co_await Engine::WaitSeconds{1.5f};
  // 9.
  if (!closed) {
    showing = Engine::RoutineHandle{};  // the close below ends this routine by returning
    // Goes through the same click stream as a tap, so both ways of closing run the same Close.
    if (auto* b = backgroundButton.Get()) b->Click();
  }
}

void WinCoinOverlay::Close() {
  closed = true;
  showing.Stop();
  Reset();
  if (auto* r = root.Get()) r->SetActive(false);
  // The callback is moved out and the member cleared before the call, which comes last. A callback
  // that calls Show again therefore finds the overlay hidden, and its new callback is not
  // overwritten.
  auto callback = std::move(onClose);
  onClose = nullptr;
  if (callback) callback(true);
}

}  // namespace Game
