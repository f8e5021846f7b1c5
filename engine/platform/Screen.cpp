/*
 * Holds the screen size and graphics-context flag, which a process-state callback returns to 540
 * by 960 and false.
 */
#include "engine/platform/Screen.h"

#include "engine/core/ProcessState.h"

namespace Engine {

namespace {
int width = 540;
int height = 960;
bool graphics = false;

[[maybe_unused]] const bool registered = ProcessState::Register("screen", [] {
  width = 540;
  height = 960;
  graphics = false;
});
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
  // Zero or negative sizes become 1, so dividing by either dimension, as for an aspect ratio, is
  // defined.
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}
bool Screen::HasGraphicsContext() { return graphics; }
void Screen::SetGraphicsContext(bool available) { graphics = available; }

}  // namespace Engine
