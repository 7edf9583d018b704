// The app's screens at their busiest, drawn again from kept copies (each picture standing as it
// stood in the frame before is copied from one, with its scale, tint and opacity drawn in), look
// the same as drawn as asked, at the frame sizes whose fit scales every picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/software_frame.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"
#include "tests/support/pixels.h"

namespace {

using testing_support::AppHarness;
using testing_support::differingPixels;
using testing_support::surfacePixels;

struct BusyScreen {
  const char* what;
  std::function<engine::ScenePtr(engine::Director&)> open;
  double seconds;  // how long it runs before it is drawn
  // What a child does then, before another second passes and it is drawn; nothing when empty.
  std::function<void(AppHarness&)> touch = nullptr;
};

// Touches a bubble of the grid that shows another item than the one read. Three bubbles show
// that one; the other twelve share five items, so one of those items shows on a number of
// bubbles other than three.
void touchAWrongBubble(AppHarness& h) {
  const auto bubbles = h.allShowing("bermain/pecah-gelembung.png");
  for (auto* bubble : bubbles)
    if (std::count_if(bubbles.begin(), bubbles.end(),
                      [&](auto* b) { return b->name() == bubble->name(); }) != 3) {
      h.tap(*bubble);
      return;
    }
  ADD_FAILURE() << "no bubble shows another item";
}

const BusyScreen kScreens[] = {
    {"the lesson with its syllables popping in", [](auto& d) { return lessonScene(d, 0, 0); }, 1.5},
    {"the quick-answer quiz's result panel", [](auto& d) { return gameScene(d, 1); }, 89.9},
    {"the balloons rising", [](auto& d) { return gameScene(d, 2); }, 7.5},
    {"the bubbles rising", [](auto& d) { return gameScene(d, 3); }, 12.0},
    // At rest the grid scales nothing at 1280 x 768; its glows, its cloud and the cross of a
    // wrong tap are scaled, and pulse and grow.
    {"the bubble grid correcting a wrong tap", [](auto& d) { return gameScene(d, 4); }, 6.0,
     touchAWrongBubble},
};

TEST(KeptFrames, TheBusiestScreensLookTheSameFromKeptCopies) {
  for (const engine::Size size : {engine::Size{1280, 768}, engine::Size{2400, 1080}}) {
    for (const BusyScreen& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.what) + " at " + std::to_string(int(size.width)) + "x" +
                   std::to_string(int(size.height)));
      AppHarness h(size);
      h.start(screen.open(h.director()));
      h.wait(screen.seconds);
      if (screen.touch) {
        screen.touch(h);
        h.wait(1.0);
      }
      engine::sdl::SoftwareFrame frame(size, h.runner.assets(), h.runner.events());
      ASSERT_TRUE(frame.valid());
      frame.draw(h.director());
      ASSERT_EQ(frame.renderer().keptCopies().size(), 0u);
      const std::vector<std::uint32_t> direct = surfacePixels(frame.surface());
      frame.draw(h.director());
      EXPECT_GT(frame.renderer().keptCopies().size(), 0u);
      const std::vector<std::uint32_t> kept = surfacePixels(frame.surface());
      // Each channel within the rounding of a blend.
      EXPECT_EQ(differingPixels(kept, direct, 2), 0u);
    }
  }
}

// The bubbles rise through every frame: drawn as a window draws them, only where the frame
// changed (the background copied straight under them, no black first), frame after frame, the
// picture is the one the same frame makes drawn whole as asked.
TEST(KeptFrames, RisingBubblesDrawnOnlyWhereTheyChangedLookAsDrawnWhole) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    AppHarness h(size);
    h.start(gameScene(h.director(), 3));
    h.wait(5.0);
    engine::sdl::SoftwareFrame changes(size, h.runner.assets(), h.runner.events());
    ASSERT_TRUE(changes.valid());
    // As in the window: pictures decoded and scaled ahead, on a thread of their own.
    changes.renderer().decodeAhead();
    int drawn = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      h.wait(engine::headless::HeadlessRunner::kFrameTime);
      drawn += changes.drawChanges(h.director()) ? 1 : 0;
      // A frame still waiting on its pictures is drawn once they are there.
      if (changes.renderer().waitingForPictures()) changes.renderer().waitForPictures(10);
    }
    EXPECT_GT(drawn, 6 * 60);
    // Drawn whole and as asked: every picture scaled as it is copied, nothing kept.
    engine::sdl::SoftwareFrame whole(size, h.runner.assets(), h.runner.events());
    whole.draw(h.director());
    ASSERT_EQ(whole.renderer().keptCopies().size(), 0u);
    // Each channel within the rounding of a blend.
    EXPECT_EQ(differingPixels(surfacePixels(changes.surface()), surfacePixels(whole.surface()), 2),
              0u);
  }
}

}  // namespace
