#include "engine/host/VideoTimeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::VideoTimeline;

struct TimelineCase {
  const char* name;
  int fps;
  std::vector<double> steps;
  /// Video frames that show each step's picture.
  std::vector<std::int64_t> pictures;
};

const TimelineCase CASES[] = {
    // A replay's 20 frames a second at 30: every other frame is shown twice, from the first on.
    {"20 frames a second at 30", 30, {0.05, 0.05, 0.05, 0.05}, {2, 1, 2, 1}},
    // 60 frames a second at 30: every other frame is not shown at all.
    {"60 frames a second at 30", 30, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 0, 1, 0}},
    {"60 frames a second at 60", 60, {1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1}},
    // A window's recorded steps: a hitch of 0.1 s holds its picture for three frames; a step of 0
    // shows nothing (the next frame is drawn at the same time).
    {"a window's uneven steps", 30, {0.016, 0.017, 0.1, 0.0, 0.03}, {1, 0, 3, 0, 1}},
    // Decimal steps sum a hair past whole frames (0.05 x 3 is 0.15000000000000002): no extra frame.
    {"sums a hair off whole frames", 60, {0.05, 0.05, 0.05}, {3, 3, 3}},
};

class VideoTimelineTable : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(VideoTimelineTable, ShowsEachFrameForItsSpan) {
  const TimelineCase& c = GetParam();
  VideoTimeline timeline(c.fps, 48000);
  double seconds = 0;
  std::int64_t samples = 0;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const VideoTimeline::Span span = timeline.Advance(c.steps[i]);
    EXPECT_EQ(span.pictures, c.pictures[i]) << "step " << i;
    seconds += c.steps[i];
    samples += span.samples;
    // The sound keeps to the clock within a sample, whatever the steps.
    EXPECT_NEAR(static_cast<double>(samples), seconds * 48000, 0.5) << "step " << i;
  }
  EXPECT_EQ(timeline.Samples(), samples);
  EXPECT_DOUBLE_EQ(timeline.Seconds(), seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, VideoTimelineTable, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A run as long as a recorded level, 600 frames of 0.05 s: exactly 30 s of video and sound.
TEST(VideoTimeline, ALongRunEndsOnItsLength) {
  VideoTimeline timeline(30, 48000);
  std::int64_t pictures = 0;
  for (int i = 0; i < 600; ++i) pictures += timeline.Advance(0.05).pictures;
  EXPECT_EQ(pictures, 900);
  EXPECT_EQ(timeline.Pictures(), 900);
  EXPECT_EQ(timeline.Samples(), 30 * 48000);
  EXPECT_EQ(VideoTimeline::PicturesBefore(timeline.Seconds(), 30), 900);
}

}  // namespace
