/*
 * Shows each loaded level's number and the one after it, and lets the bar follow only the latest
 * level's completion stream.
 */
#include "game/ui/LevelProgressBar.h"

#include <string>

#include "engine/core/Saturating.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"

namespace Game {

void LevelProgressBar::InitializeStream(const Engine::Observable<Level*>& levelLoadStream) {
  levelLoadStream
      .Subscribe([this](Level* level) {
        if (level) OnLevelLoaded(*level);
      })
      .AddTo(*this);
}

void LevelProgressBar::OnLevelLoaded(Level& level) {
  // Index 4 shows 5 and 6; the saturating sum keeps a huge index from overflowing.
  if (auto* t = levelTexts[0].Get()) t->SetText(std::to_string(Engine::Saturating::Add(level.Index(), 1)));
  if (auto* t = levelTexts[1].Get()) t->SetText(std::to_string(Engine::Saturating::Add(level.Index(), 2)));
  // Drops the previous level's subscription, which could otherwise still move the bar.
  progress.Dispose();
  Engine::Ref<Engine::Slider> slider = bar;
  progress = level.CompletePercentageStream().Subscribe([slider](float value) {
    if (auto* s = slider.Get()) s->SetValue(value);
  });
  progress.AddTo(*this);
}

}  // namespace Game
