// Decoding ahead, as the window does: a frame that shows a picture still being decoded, or one
// scaled past the frame's edge still being scaled, is not drawn (the frame before stays on
// show), and once they are ready the frame looks to the pixel as it does with every picture
// decoded and drawn on the spot. A file that cannot be decoded is
// logged once and drawn as nothing, and the frame does not wait on it again.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"
#include "tests/support/pixels.h"

namespace {

using engine::Color4B;
using sdl_testing::RenderFixture;

std::vector<Color4B> wholeFrame(RenderFixture& f) {
  std::vector<Color4B> pixels;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1280; ++x) pixels.push_back(f.pixel(x, y));
  return pixels;
}

// A background, an opaque picture turned, an opaque one and a see-through one scaled past the
// frame's edge.
void buildScene(RenderFixture& f) {
  f.quadrantPicture("bg.png", 1280, 768, {40, 90, 200, 255}, {230, 60, 90, 255},
                    {250, 240, 120, 255}, {20, 20, 20, 255});
  f.quadrantPicture("opaque.png", 100, 80, sdl_testing::kRed, sdl_testing::kGreen,
                    sdl_testing::kBlue, sdl_testing::kWhite);
  f.quadrantPicture("clear.png", 100, 80, sdl_testing::kRed, {0, 255, 0, 128}, sdl_testing::kBlue,
                    {255, 255, 255, 60});
  auto scene = f.runScene();
  const auto add = [&](const char* name, float x, float y, float rotation, float scale) {
    auto sprite = engine::Sprite::create(f.assets(), name);
    sprite->setPosition(x, y);
    sprite->setRotation(rotation);
    sprite->setScale(scale);
    scene->addChild(sprite);
  };
  add("bg.png", 640, 384, 0, 1);
  add("opaque.png", 400, 300, 20, 1);
  add("clear.png", 1250, 700, 0, 1.7f);
  add("opaque.png", 30, 40, 0, 2.3f);
}

TEST(DecodingAhead, AFrameWaitsForItsPicturesThenLooksAsDecodedOnTheSpot) {
  RenderFixture onTheSpot;
  buildScene(onTheSpot);
  ASSERT_TRUE(onTheSpot.frame.drawChanges(onTheSpot.director()));
  const std::vector<Color4B> expected = wholeFrame(onTheSpot);

  RenderFixture ahead;
  buildScene(ahead);
  ahead.renderer().decodeAhead();
  EXPECT_FALSE(ahead.frame.drawChanges(ahead.director()));
  EXPECT_TRUE(ahead.renderer().waitingForPictures());
  // The pictures are decoded, then the one past the edge is scaled: a frame or two.
  int frames = 0;
  for (; frames < 3 && ahead.renderer().waitingForPictures(); ++frames) {
    ASSERT_TRUE(ahead.renderer().waitForPictures(30));
    ahead.frame.drawChanges(ahead.director());
  }
  EXPECT_FALSE(ahead.renderer().waitingForPictures()) << "after " << frames << " frames";
  EXPECT_EQ(testing_support::differingPixels(wholeFrame(ahead), expected, 0), 0u);
}

TEST(DecodingAhead, APictureThatCannotBeDecodedIsLoggedOnceAndShowsNothing) {
  RenderFixture f;
  f.solidPicture("bg.png", 1280, 768, {40, 90, 200, 255});
  f.solidPicture("broken.png", 100, 80, sdl_testing::kRed);
  // The header, with its size, is whole; the pixels after it are not.
  std::filesystem::resize_file(f.path("broken.png"), 40);
  auto scene = f.runScene();
  for (const char* name : {"bg.png", "broken.png"}) {
    auto sprite = engine::Sprite::create(f.assets(), name);
    sprite->setPosition(640, 384);
    scene->addChild(sprite);
  }
  f.renderer().decodeAhead();
  EXPECT_FALSE(f.frame.drawChanges(f.director()));
  ASSERT_TRUE(f.renderer().waitForPictures(30));
  ASSERT_TRUE(f.frame.drawChanges(f.director()));
  f.director().step(1.0 / 60);
  f.frame.drawChanges(f.director());
  EXPECT_FALSE(f.renderer().waitingForPictures());
  const Color4B centre = f.pixel(640, 384);
  EXPECT_EQ(centre.r, 40);
  EXPECT_EQ(centre.b, 200);
  const auto logged = f.harness.lines("log");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("unreadable picture: broken.png"), std::string::npos) << logged[0];
}

}  // namespace
