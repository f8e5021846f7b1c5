/*
 * Edits a private copy of the cloud settings and pushes the whole copy to the cloud field after
 * each change. Open takes the copy, a slider drag goes through Set, and Show writes the resulting
 * values back to the sliders and texts. Close only hides the panel, so applied changes stay on the
 * clouds, and Save is what writes them out.
 */
#include "game/dev/CloudPanel.h"

#if !VELMORANT_RELEASE
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kit/InvariantNumber.h"
#include "kit/clouds/CloudField.h"

namespace Game::Dev {

namespace {

// The cases must follow the order of ROWS. Row 0, the count, is an int and has no float field, so
// Get and Set handle it before calling this.
float* Field(Tavrel::Clouds::CloudSettings& s, int row) {
  switch (row) {
    case 1: return &s.sizeMin;
    case 2: return &s.sizeMax;
    case 3: return &s.speed;
    case 4: return &s.heightMin;
    case 5: return &s.heightMax;
    case 6: return &s.color.r;
    case 7: return &s.color.g;
    case 8: return &s.color.b;
    case 9: return &s.opacity;
    default: return nullptr;
  }
}

// Fractions show at most two decimals: 0.456 becomes 45.6, rounds to 46 and reads 0.46.
std::string Shown(float value, bool whole) {
  if (whole) return std::to_string(static_cast<int>(value));
  return Tavrel::InvariantNumber::FormatFloat(std::round(value * 100.0f) / 100.0f);
}

}  // namespace

void CloudPanel::Awake() {
  if (auto* r = root.Get()) r->SetActive(false);
  for (int i = 0; i < ROW_COUNT; ++i)
    if (auto* slider = sliders[static_cast<size_t>(i)].Get()) {
      slider->SetDraggable(true);
      // The slider gives a fraction of the row's range: 0.5 on "Size min" (4 to 80) sets 4 + 76 *
      // 0.5 = 42.
      slider->onValueChanged = [this, i](float v) {
        const Row& row = ROWS[static_cast<size_t>(i)];
        Set(i, row.min + (row.max - row.min) * v);
      };
    }
  if (auto* b = saveButton.Get()) b->OnClickStream().Subscribe([this](Engine::Unit) { Save(); }).AddTo(*this);
  if (auto* b = closeButton.Get()) b->OnClickStream().Subscribe([this](Engine::Unit) { Close(); }).AddTo(*this);
}

bool CloudPanel::Open() {
  clouds = world().FindObjectOfType<Tavrel::Clouds::CloudField>();
  if (!clouds) return false;
  // Copied at each opening, so tuning starts from what the clouds use now and not from an earlier
  // session of the panel.
  settings = clouds->Settings();
  if (auto* s = status.Get()) s->SetText("");
  Show();
  if (auto* r = root.Get()) r->SetActive(true);
  return true;
}

void CloudPanel::Close() {
  if (auto* r = root.Get()) r->SetActive(false);
}

bool CloudPanel::IsOpen() const { return root && root->ActiveSelf(); }

float CloudPanel::Get(int row) const {
  if (row == 0) return static_cast<float>(settings.count);
  // The cast only lets Field serve this const method too; the value is read, not written. `row`
  // must lie within 0 to 9, since Field returns null for others.
  return *Field(const_cast<Tavrel::Clouds::CloudSettings&>(settings), row);
}

void CloudPanel::Set(int row, float value) {
  if (row < 0 || row >= ROW_COUNT) return;
  const Row& r = ROWS[static_cast<size_t>(row)];
  // Clamping precedes rounding; the limits of the whole-number row are whole themselves, so
  // rounding cannot leave the range.
  value = std::clamp(value, r.min, r.max);
  if (r.whole) value = std::round(value);
  if (row == 0)
    settings.count = static_cast<int>(value);
  else
    *Field(settings, row) = value;
  // A band or size range never turns over: the other end follows.
  if (row == 1) settings.sizeMax = std::max(settings.sizeMax, settings.sizeMin);
  // Dragging "Size max" to 10 while the minimum is 30 pulls the minimum down to 10.
  if (row == 2) settings.sizeMin = std::min(settings.sizeMin, settings.sizeMax);
  if (row == 4) settings.heightMax = std::max(settings.heightMax, settings.heightMin);
  if (row == 5) settings.heightMin = std::min(settings.heightMin, settings.heightMax);
  if (auto* field = clouds.Get()) field->Apply(settings);
  // Refreshes all rows, because the other end of a range may have moved along.
  Show();
}

bool CloudPanel::Save() {
  std::string path;
  const bool saved = settings.Save(&path);
  // The values in the log too: a browser's file lives only in the page's memory.
  Engine::Log::Info(std::string(Tavrel::Clouds::CloudSettings::RESOURCE) + ": " + settings.ToJson().dump());
  if (auto* s = status.Get()) s->SetText(saved ? "Saved to " + path : "Cannot save to " + path);
  return saved;
}

void CloudPanel::Show() {
  for (int i = 0; i < ROW_COUNT; ++i) {
    const Row& row = ROWS[static_cast<size_t>(i)];
    const float value = Get(i);
    // The inverse of the mapping in Awake: 42 on "Size min" gives 38 / 76 = 0.5.
    if (auto* slider = sliders[static_cast<size_t>(i)].Get()) slider->SetValue((value - row.min) / (row.max - row.min));
    if (auto* text = values[static_cast<size_t>(i)].Get()) text->SetText(Shown(value, row.whole));
  }
}

}  // namespace Game::Dev
#endif
