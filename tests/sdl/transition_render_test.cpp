// Each transition draws frames between the two scenes over its duration, and then the new
// scene alone.
#include <gtest/gtest.h>

#include "tests/sdl/render_fixture.h"

namespace {

using engine::Color4B;
using sdl_testing::kBlue;
using sdl_testing::kRed;
using sdl_testing::near;
using sdl_testing::RenderFixture;

// The tests below pick their pixels for this size: x 160 is the middle, and one sample in 8 pixels
// each way gives 40 x 24 = 960 samples.
constexpr engine::Size kFrame{320, 192};

// A single layer as large as the visible design fills the scene, so a pixel's colour tells which
// scene it came from.
engine::ScenePtr sceneOf(RenderFixture& f, Color4B colour) {
  auto scene = engine::Scene::create(f.director().visibleSize());
  scene->addChild(engine::LayerColor::create(colour, f.director().visibleSize()));
  return scene;
}

// The frame's pixels on a coarse grid.
std::vector<Color4B> sample(RenderFixture& f) {
  f.draw();
  std::vector<Color4B> pixels;
  for (int y = 4; y < kFrame.height; y += 8)
    for (int x = 4; x < kFrame.width; x += 8) pixels.push_back(f.pixel(x, y));
  return pixels;
}

double shareLike(const std::vector<Color4B>& pixels, Color4B colour) {
  const auto n =
      std::count_if(pixels.begin(), pixels.end(), [&](Color4B c) { return near(c, colour, 8); });
  return static_cast<double>(n) / static_cast<double>(pixels.size());
}

// Compares samples by index, so both lists have to come from the same grid, and b must be at least
// as long as a.
double shareDifferent(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += near(a[i], b[i], 8) ? 0 : 1;
  return static_cast<double>(n) / static_cast<double>(a.size());
}

struct Kind {
  const char* what;
  engine::Transition (*make)(double);
};

class TransitionFrames : public ::testing::TestWithParam<Kind> {};

TEST_P(TransitionFrames, FramesBetweenTheScenesThenTheNewSceneAlone) {
  RenderFixture f(kFrame);
  f.director().runWithScene(sceneOf(f, kRed));
  const auto before = sample(f);
  ASSERT_EQ(shareLike(before, kRed), 1.0);
  f.director().replaceScene(sceneOf(f, kBlue), GetParam().make(1.0));
  std::vector<std::vector<Color4B>> between;
  // 70 steps of 1/60 s run ten frames past the 1 s transition, so the sample after the loop is
  // taken once it is over. Frames 15, 30 and 45 lie near a quarter, half and three quarters of the
  // way.
  for (int frame = 1; frame <= 70; ++frame) {
    f.director().step(1.0 / 60);
    if (frame == 15 || frame == 30 || frame == 45) between.push_back(sample(f));
  }
  const auto after = sample(f);
  EXPECT_EQ(shareLike(after, kBlue), 1.0) << "the new scene alone";
  for (std::size_t i = 0; i < between.size(); ++i) {
    // More than 192 of the 960 samples must differ from both end states, so a transition that
    // jumps straight to the new scene, or holds the old one, fails.
    EXPECT_GT(shareDifferent(between[i], before), 0.2) << GetParam().what << " frame " << i;
    EXPECT_GT(shareDifferent(between[i], after), 0.2) << GetParam().what << " frame " << i;
  }
  // A picture frozen half way would pass the loop above but fails here.
  EXPECT_GT(shareDifferent(between[0], between[2]), 0.2) << "the transition moves on";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TransitionFrames,
                         ::testing::Values(Kind{"fade", engine::fade},
                                           Kind{"flip", engine::flipAngular},
                                           Kind{"slide", engine::slideInLeft},
                                           Kind{"page", engine::pageTurn}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SlideInFromTheLeft, HalfWayTheNewSceneCoversTheLeftHalf) {
  RenderFixture f(kFrame);
  f.director().runWithScene(sceneOf(f, kRed));
  f.director().replaceScene(sceneOf(f, kBlue), engine::slideInLeft(1.0));
  // Half way the slide's edge is at x 160. The pixels checked stand 10 to either side, and at an
  // even pace one frame moves the edge 320 / 60 = 5.3 pixels.
  for (int frame = 1; frame <= 31; ++frame) f.director().step(1.0 / 60);  // 30 frames run
  f.draw();
  EXPECT_TRUE(near(f.pixel(150, 96), kBlue));
  EXPECT_TRUE(near(f.pixel(170, 96), kRed));
}

TEST(FadeThroughBlack, HalfWayTheFrameIsBlack) {
  RenderFixture f(kFrame);
  f.director().runWithScene(sceneOf(f, kRed));
  f.director().replaceScene(sceneOf(f, kBlue), engine::fade(1.0));
  // A direct blend of the two scenes would show a mix of red and blue at this moment, so black
  // proves that the old scene is gone before the new one appears.
  for (int frame = 1; frame <= 30; ++frame) f.director().step(1.0 / 60);  // half of 1 s
  f.draw();
  EXPECT_TRUE(near(f.pixel(160, 96), sdl_testing::kBlack));
}

}  // namespace
