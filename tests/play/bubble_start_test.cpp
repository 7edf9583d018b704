// Where the floating bubbles start: never on top of a bubble that has not yet risen its own
// height, and inside the room the game keeps at either side; then straight up.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;
constexpr double kFrame = 1.0 / 60;
constexpr float kSideRoom = 200;

std::vector<std::shared_ptr<engine::Node>> bubbles(AppHarness& h) {
  std::vector<std::shared_ptr<engine::Node>> found;
  for (const auto& child : h.screen().children())
    if (child->name().starts_with("angka_")) found.push_back(child);
  return found;
}

TEST(BubbleStart, ANewBubbleStartsBesideEveryBubbleStillNearTheBottom) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    AppHarness h;
    h.random.seed(seed);
    h.start(gameScene(h.director(), 3));
    const float W = h.director().visibleSize().width;
    // Each bubble seen is held here, so that a new one can never take the place in memory of
    // one that has gone and be taken for it.
    std::map<std::shared_ptr<engine::Node>, float> startX;
    int started = 0, besideAnother = 0;
    for (int frame = 0; frame < 60 * 45; ++frame) {
      h.wait(kFrame);
      const auto now = bubbles(h);
      for (const auto& bubble : now) {
        if (startX.count(bubble)) {
          EXPECT_EQ(bubble->position().x, startX[bubble]) << "a bubble rises straight up";
          continue;
        }
        const engine::Size size = bubble->contentSize();
        const float x = bubble->position().x;
        startX[bubble] = x;
        ++started;
        EXPECT_GE(x, kSideRoom);
        EXPECT_LE(x, W - kSideRoom);
        for (const auto& other : now) {
          if (other == bubble || other->position().y >= size.height / 2) continue;
          ++besideAnother;
          EXPECT_GE(std::abs(other->position().x - x), size.width - 0.01f)
              << "a bubble starts at " << x << " on one still near the bottom";
        }
      }
    }
    EXPECT_GT(started, 50);
    EXPECT_GT(besideAnother, 0) << "no bubble started while another was near the bottom";
  }
}

}  // namespace
