/*
 * Feeds mouse and touch events to a pointer source and checks the single pointer that comes out of
 * it, frame by frame. The events of a step are queued first; then the touches are passed to Input,
 * Input is sampled, and its state is turned into a short string that the tables compare. Input
 * shows one pointer edge a frame, so events that arrive together are spread over the frames that
 * follow. Time moves only where a step adds to it.
 */
#include "engine/host/PointerSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Input;
using Engine::PointerSource;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;

// Runs the events of each frame through a PointerSource and Input, as the web host does, and
// describes what a game would read each frame: "D" down, "U" up, "X" up by a cancel, "H" held,
// "-" nothing, then
// the touch phases ("B0 M1" = finger 0 began, finger 1 moved).
class PointerRun {
 public:
  // Input is static, so it is cleared on both sides of a run; a button left down by one case would
  // show up in the next.
  PointerRun() { Input::Reset(); }
  ~PointerRun() { Input::Reset(); }

  // The order matters: the touches have to be fed before Sample for this frame to show them, and
  // the reads come after Sample. Call it once per frame, since each call uses up one frame.
  std::string Frame() {
    Input::FeedTouches(source.FrameTouches());
    Input::Sample();
    // A pressed button also reads as held on its first frame, so "D" is tested before "H". A
    // release is split into "X" and "U" by whether it came from a cancel.
    std::string s = Input::GetMouseButtonDown(0) ? "D"
                    : Input::GetMouseButtonUp(0) ? (Input::PointerCanceled() ? "X" : "U")
                    : Input::GetMouseButton(0)   ? "H"
                                                 : "-";
    for (const Touch& t : Input::Touches()) {
      // Indexed by the value of the phase, so the letters must stand in the order of the
      // TouchPhase enumerators.
      static const char* PHASES = "BMSEC";
      s += std::string(" ") + PHASES[static_cast<int>(t.phase)] + std::to_string(t.fingerId);
    }
    return s;
  }
  PointerSource source;
  // The time handed to the source with each event, in the unit of EMULATED_MOUSE_WINDOW. Frame
  // does not advance it, so events of later steps carry the same time unless a step adds to it.
  double now = 10;
};

TEST(PointerSource, TouchesAndMouseMakeOnePointer) {
  struct Step {
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes in through the PointerRun.
    void (*events)(PointerRun&);
    const char* expected;
  };
  struct Case {
    const char* name;
    std::vector<Step> frames;
  };
  const Case cases[] = {
      {"a mouse click",
       {{[](PointerRun& r) {
           r.source.MouseDown({1, 2}, r.now);
         },
         "D"},
        {[](PointerRun& r) {
           r.source.MouseUp({1, 2}, r.now);
         },
         "U"},
        {[](PointerRun&) {}, "-"}}},
      {"a tap within one frame is one press, with its Began and Ended on their own frames",
       {{[](PointerRun& r) {
           // Both ends arrive before the first sample, yet neither is lost: the press shows on
           // this frame and the release on the next, which has no events of its own.
           r.source.TouchStart(0, {5, 5}, r.now);
           r.source.TouchEnd(0, {5, 5}, false, r.now);
         },
         "D B0"},
        {[](PointerRun&) {}, "U E0"},
        {[](PointerRun&) {}, "-"}}},
      {"the browser's emulated mouse after a tap is dropped",
       {{[](PointerRun& r) {
           r.source.TouchStart(3, {5, 5}, r.now);
         },
         "D B3"},
        {[](PointerRun& r) {
           r.source.TouchEnd(3, {5, 5}, false, r.now);
           // Close to the end of the touch in both time and place, so the move and the press are
           // taken for the browser's echo of the tap.
           r.now += 0.05;
           r.source.MouseMove({5, 5}, r.now);
           r.source.MouseDown({5, 5}, r.now);
         },
         "U E3"},
        {[](PointerRun& r) {
           // The release of a dropped press has to be dropped too, or the game would read an "up"
           // that had no "down".
           r.source.MouseUp({5, 5}, r.now);
         },
         "-"},
        {[](PointerRun&) {}, "-"}}},
      {"the mouse works again once touches are long over",
       {{[](PointerRun& r) {
           r.source.TouchStart(0, {5, 5}, r.now);
           r.source.TouchEnd(0, {5, 5}, false, r.now);
         },
         "D B0"},
        {[](PointerRun& r) {
           // Just past the window, so the mouse counts again. The release of the finger takes this
           // frame, and the click comes out on the next one.
           r.now += PointerSource::EMULATED_MOUSE_WINDOW + 0.1;
           r.source.MouseDown({9, 9}, r.now);
         },
         "U E0"},
        {[](PointerRun&) {}, "D"}}},
      {"a real mouse click right after a tap, away from the finger, still counts",
       {{[](PointerRun& r) {
           r.source.TouchStart(0, {5, 5}, r.now);
           r.source.TouchEnd(0, {5, 5}, false, r.now);
         },
         "D B0"},
        {[](PointerRun& r) {
           // Inside the window, but far from (5, 5): time alone does not make a click an echo. Its
           // press and release each show one frame after they were fed, because the finger's
           // release comes first.
           r.now += 0.05;
           r.source.MouseMove({300, 400}, r.now);
           r.source.MouseDown({300, 400}, r.now);
         },
         "U E0"},
        {[](PointerRun& r) {
           r.source.MouseUp({300, 400}, r.now);
         },
         "D"},
        {[](PointerRun&) {}, "U"}}},
      {"a cancelled touch releases the pointer as a cancel",
       {{[](PointerRun& r) {
           r.source.TouchStart(0, {5, 5}, r.now);
         },
         "D B0"},
        {[](PointerRun& r) {
           // The third argument marks a cancel. It reaches both views, as "X" for the pointer and
           // as phase C for the finger.
           r.source.TouchEnd(0, {5, 5}, true, r.now);
         },
         "X C0"},
        {[](PointerRun&) {}, "-"}}},
      {"a second finger shows in the touches but does not press again",
       {{[](PointerRun& r) {
           r.source.TouchStart(0, {5, 5}, r.now);
         },
         "D B0"},
        {[](PointerRun& r) {
           r.source.TouchStart(1, {50, 50}, r.now);
         },
         "H S0 B1"},
        {[](PointerRun& r) {
           r.source.TouchMove(1, {60, 60}, r.now);
         },
         "H S0 M1"},
        {[](PointerRun& r) {
           // The pointer follows the finger that pressed it, so it is released here although
           // finger 1 is still down. Finger 1 does not take over, and its own end later leaves the
           // pointer at "-".
           r.source.TouchEnd(0, {5, 5}, false, r.now);
         },
         "U E0 S1"},
        {[](PointerRun& r) {
           r.source.TouchEnd(1, {60, 60}, true, r.now);
         },
         "- C1"},
        {[](PointerRun&) {}, "-"}}},
      {"a finger that lands while the mouse is held is not the pointer",
       {{[](PointerRun& r) {
           r.source.MouseDown({1, 1}, r.now);
         },
         "D"},
        {[](PointerRun& r) {
           // The mouse pressed first and keeps the pointer. The finger begins and ends in the
           // touch list while the button stays held.
           r.source.TouchStart(0, {5, 5}, r.now);
         },
         "H B0"},
        {[](PointerRun& r) {
           r.source.TouchEnd(0, {5, 5}, false, r.now);
         },
         "H E0"},
        {[](PointerRun& r) {
           r.source.MouseUp({1, 1}, r.now);
         },
         "U"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new source and a cleared Input for each case, so no finger or time window carries over.
    PointerRun run;
    int frame = 1;
    for (const Step& step : c.frames) {
      step.events(run);
      EXPECT_EQ(run.Frame(), step.expected) << "frame " << frame;
      ++frame;
    }
  }
}

TEST(PointerSource, ThePrimaryFingerMovesThePointer) {
  PointerRun run;
  run.source.TouchStart(0, {10, 20}, run.now);
  run.Frame();
  run.source.TouchStart(1, {500, 500}, run.now);
  run.source.TouchMove(0, {30, 40}, run.now);
  // Moves a second finger far away in the same frame; the pointer must stay with finger 0 while
  // the touch list reports both.
  run.source.TouchMove(1, {600, 600}, run.now);
  run.Frame();
  EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(600, 600));
  // The lift has a position of its own, different from the last move, and the pointer must end
  // there.
  run.source.TouchEnd(0, {35, 45}, false, run.now);
  run.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(35, 45));
  // Finger 1 was not lifted, so it still counts although the pointer is already up.
  EXPECT_EQ(run.source.FingersDown(), 1);
}

}  // namespace
