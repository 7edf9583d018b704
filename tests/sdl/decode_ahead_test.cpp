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

// A background larger than the frame, shown only from its kept copy for a frame, gives back its
// decoded pixels; drawn at another size, it is decoded again (ahead, the frame waiting on it) and
// looks to the pixel as it does drawn at that size from the start.
TEST(DecodingAhead, ABackgroundShownOnlyKeptIsLetGoAndDecodedAgainAtAnotherSize) {
  const auto build = [](RenderFixture& f, float scale) {
    f.quadrantPicture("bg.png", 1280, 768, {40, 90, 200, 255}, {230, 60, 90, 255},
                      {250, 240, 120, 255}, {20, 20, 20, 255});
    auto scene = f.runScene();
    auto sprite = engine::Sprite::create(f.assets(), "bg.png");
    sprite->setPosition(640, 384);
    sprite->setScale(scale);
    scene->addChild(sprite);
    return sprite;
  };
  // Draws frames until `done`, waiting for pictures as the window does; how many it took.
  const auto drawUntil = [](RenderFixture& f, const auto& done) {
    int frames = 0;
    for (; frames < 10 && !done(); ++frames) {
      if (f.renderer().waitingForPictures()) {
        EXPECT_TRUE(f.renderer().waitForPictures(30));
      }
      f.director().step(1.0 / 60);
      f.frame.drawChanges(f.director());
    }
    return frames;
  };
  RenderFixture atTheOtherSize;
  build(atTheOtherSize, 1.1f);
  ASSERT_TRUE(atTheOtherSize.frame.drawChanges(atTheOtherSize.director()));
  const std::vector<Color4B> expected = wholeFrame(atTheOtherSize);

  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "decoded on the spot");
    RenderFixture f;
    const auto sprite = build(f, 1.3f);
    if (ahead) f.renderer().decodeAhead();
    const auto released = [&] { return f.renderer().textures().released() == 1; };
    EXPECT_LT(drawUntil(f, released), 10);
    sprite->setScale(1.1f);
    f.director().step(1.0 / 60);
    f.frame.drawChanges(f.director());
    EXPECT_EQ(f.renderer().waitingForPictures(), ahead);
    EXPECT_LT(drawUntil(f, [&] { return !f.renderer().waitingForPictures(); }), 10);
    EXPECT_EQ(testing_support::differingPixels(wholeFrame(f), expected, 0), 0u);
  }
}

}  // namespace
