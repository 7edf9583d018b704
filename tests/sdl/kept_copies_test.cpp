// Pictures drawn the same way two frames in a row are copied from a kept copy with their
// transform drawn in: what the child sees stays the same to the pixel, a transform that keeps
// changing is never kept (only the pixels of one fading at a size that stands still), a copy no
// frame shows is let go, and none is far larger than the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"
#include "tests/support/pixels.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using sdl_testing::RenderFixture;

struct Look {
  const char* what;
  float x, y;  // where the picture's centre stands, in frame units (y up)
  float rotation;
  float scaleX, scaleY;
  std::uint8_t opacity;
  Color3B tint;
  bool opaque;  // a picture with no see-through pixel, copied unblended
  // Whether it is kept: a turned picture reaching over the frame's top or left edge is not.
  bool kept = true;
};

constexpr Color3B kNoTint{255, 255, 255};

const Look kLooks[] = {
    {"turned by 15 degrees", 640, 384, 15, 1, 1, 255, kNoTint, false},
    {"turned at a fraction of a pixel", 640.37f, 384.71f, 15, 1, 1, 255, kNoTint, false},
    {"turned by a quarter", 640, 384, 90, 1, 1, 255, kNoTint, false},
    {"scaled", 640.5f, 384, 0, 1.3f, 1.3f, 255, kNoTint, false},
    {"scaled unevenly and mirrored", 640, 384, 0, -1.2f, 0.8f, 255, kNoTint, false},
    {"faded", 640, 384, 0, 1, 1, 160, kNoTint, false},
    {"tinted", 640, 384, 0, 1, 1, 255, {255, 120, 40}, false},
    {"flipped upside down and faded", 640, 384, 0, 1, -1, 100, kNoTint, false},
    {"turned, scaled, faded and tinted",
     640.2f,
     383.9f,
     30,
     1.2f,
     1.1f,
     180,
     {90, 200, 255},
     false},
    {"opaque and turned", 640, 384, 20, 1, 1, 255, kNoTint, true},
    {"opaque and scaled", 640, 384, 0, 1.5f, 1.5f, 255, kNoTint, true},
    {"opaque and turned a quarter the other way", 640, 384, -90, 1.1f, 1.1f, 255, kNoTint, true},
    {"turned over the frame's near corner", 12, 756, 15, 1, 1, 200, kNoTint, false, false},
    {"turned over the frame's far corner", 1270, 10, 15, 1, 1, 200, kNoTint, false},
    {"scaled over the frame's near corner", 12, 756, 0, 1.3f, 1.3f, 200, kNoTint, false},
    {"mirrored over the frame's far corner", 1270, 10, 0, -1, 1, 200, kNoTint, false},
    // Larger than the frame, as a background at most window sizes: only the part that shows.
    {"opaque and scaled past every edge", 700, 400, 0, 14, 10, 255, kNoTint, true},
    {"faded and scaled past every edge", 700.4f, 400, 0, -14.5f, 10.2f, 200, kNoTint, false},
    // Far larger than the frame: only the part that shows.
    {"opaque and scaled far past every edge", 700, 400, 0, 30, 20, 255, kNoTint, true},
    {"faded and scaled far past every edge", 700.4f, 400, 0, -31.5f, 20.2f, 200, kNoTint, false},
};

class KeptCopyLook : public ::testing::TestWithParam<Look> {};

std::vector<Color4B> pixelsAround(RenderFixture& f, int cx, int cy) {
  std::vector<Color4B> pixels;
  for (int y = std::max(0, cy - 110); y < std::min(768, cy + 110); ++y)
    for (int x = std::max(0, cx - 110); x < std::min(1280, cx + 110); ++x)
      pixels.push_back(f.pixel(x, y));
  return pixels;
}

TEST_P(KeptCopyLook, LooksTheSameAsThePictureDrawnThatWayEachFrame) {
  const Look& look = GetParam();
  RenderFixture f;
  // A background of four colours, so that wrong blending or a wrong offset shows.
  f.quadrantPicture("bg.png", 1280, 768, {40, 90, 200, 255}, {230, 60, 90, 255},
                    {250, 240, 120, 255}, {20, 20, 20, 255});
  if (look.opaque)
    f.quadrantPicture("tile.png", 100, 80, sdl_testing::kRed, sdl_testing::kGreen,
                      sdl_testing::kBlue, sdl_testing::kWhite);
  else
    f.quadrantPicture("tile.png", 100, 80, sdl_testing::kRed, {0, 255, 0, 128}, sdl_testing::kBlue,
                      {255, 255, 255, 60});
  auto scene = f.runScene();
  auto bg = engine::Sprite::create(f.assets(), "bg.png");
  bg->setPosition(640, 384);
  scene->addChild(bg);
  auto tile = engine::Sprite::create(f.assets(), "tile.png");
  tile->setPosition(look.x, look.y);
  tile->setRotation(look.rotation);
  tile->setScaleX(look.scaleX);
  tile->setScaleY(look.scaleY);
  tile->setOpacity(look.opacity);
  tile->setColor(look.tint);
  scene->addChild(tile);

  f.draw();  // drawn as asked
  ASSERT_EQ(f.renderer().keptCopies().size(), 0u);
  const int cx = static_cast<int>(look.x), cy = 768 - static_cast<int>(look.y);
  const std::vector<Color4B> direct = pixelsAround(f, cx, cy);
  f.draw();  // drawn the same way again: now kept, and copied
  ASSERT_EQ(f.renderer().keptCopies().size(), look.kept ? 1u : 0u);
  const std::vector<Color4B> kept = pixelsAround(f, cx, cy);
  ASSERT_EQ(kept.size(), direct.size());
  EXPECT_EQ(testing_support::differingPixels(kept, direct, 2), 0u);
}

INSTANTIATE_TEST_SUITE_P(Looks, KeptCopyLook, ::testing::ValuesIn(kLooks), [](const auto& info) {
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST(KeptCopies, AreMadeOnlyForWhatStandsStillAndLetGoWhenNotShown) {
  RenderFixture f;
  f.quadrantPicture("tile.png", 100, 80, sdl_testing::kRed, {0, 255, 0, 128}, sdl_testing::kBlue,
                    {255, 255, 255, 60});
  auto scene = f.runScene();
  auto turning = engine::Sprite::create(f.assets(), "tile.png");
  turning->setPosition(300, 300);
  scene->addChild(turning);
  auto fading = engine::Sprite::create(f.assets(), "tile.png");
  fading->setPosition(600, 300);
  scene->addChild(fading);
  auto pulsing = engine::Sprite::create(f.assets(), "tile.png");
  pulsing->setPosition(900, 300);
  scene->addChild(pulsing);
  // Fading at a size that stands still: its own pixels are kept at that size.
  auto fadingLarger = engine::Sprite::create(f.assets(), "tile.png");
  fadingLarger->setPosition(600, 550);
  fadingLarger->setScale(1.5f);
  scene->addChild(fadingLarger);
  const auto change = [&](int frame) {
    turning->setRotation(10 + static_cast<float>(frame));
    fading->setOpacity(static_cast<std::uint8_t>(100 + frame));
    pulsing->setScale(1 + 0.01f * static_cast<float>(frame));
    fadingLarger->setOpacity(static_cast<std::uint8_t>(100 + frame));
  };
  for (int frame = 0; frame < 5; ++frame) {
    change(frame);
    f.draw();
    EXPECT_EQ(f.renderer().keptCopies().size(), frame == 0 ? 0u : 1u) << "frame " << frame;
  }
  // They stop: each is kept whole from its second still frame on, and the larger one's own
  // pixels are let go.
  f.draw();
  EXPECT_EQ(f.renderer().keptCopies().size(), 4u);
  f.draw();
  EXPECT_EQ(f.renderer().keptCopies().size(), 4u);
  // One goes away, and its copy with it; the others stay kept.
  turning->setVisible(false);
  f.draw();
  EXPECT_EQ(f.renderer().keptCopies().size(), 3u);
  // One moves on: its copy, of a way no longer drawn, is let go at once.
  fading->setOpacity(250);
  f.draw();
  EXPECT_EQ(f.renderer().keptCopies().size(), 2u);
}

// A picture fading at another size, drawn from its own pixels kept at that size, looks as it
// does drawn scaled and faded at once.
TEST(KeptCopies, APictureFadingAtAnotherSizeLooksTheSameFromItsPixelsAtThatSize) {
  const auto drawn = [](bool fadingBefore) {
    RenderFixture f;
    f.solidPicture("bg.png", 1280, 768, {40, 90, 200, 255});
    f.quadrantPicture("tile.png", 100, 80, sdl_testing::kRed, {0, 255, 0, 128}, sdl_testing::kBlue,
                      {255, 255, 255, 60});
    auto scene = f.runScene();
    auto bg = engine::Sprite::create(f.assets(), "bg.png");
    bg->setPosition(640, 384);
    scene->addChild(bg);
    auto tile = engine::Sprite::create(f.assets(), "tile.png");
    tile->setPosition(640.5f, 384);
    tile->setScale(1.3f);
    scene->addChild(tile);
    if (fadingBefore) {
      tile->setOpacity(151);
      f.draw();
    }
    tile->setOpacity(150);
    f.draw();
    EXPECT_EQ(f.renderer().keptCopies().size(), fadingBefore ? 1u : 0u);
    std::vector<Color4B> pixels;
    for (int y = 300; y < 470; ++y)
      for (int x = 550; x < 730; ++x) pixels.push_back(f.pixel(x, y));
    return pixels;
  };
  const std::vector<Color4B> kept = drawn(true), direct = drawn(false);
  EXPECT_EQ(testing_support::differingPixels(kept, direct, 2), 0u);
}

TEST(KeptCopies, AreNeverFarLargerThanTheOutput) {
  RenderFixture f({320, 192});
  // A picture covering the whole frame, which the fit scales to the output's pixels.
  const engine::Size visible = f.director().visibleSize();
  f.solidPicture("bg.png", static_cast<int>(visible.width), static_cast<int>(visible.height),
                 {90, 170, 230, 255});
  auto scene = f.runScene();
  auto bg = engine::Sprite::create(f.assets(), "bg.png");
  bg->setPosition(visible.width / 2, visible.height / 2);
  bg->setOpacity(200);
  scene->addChild(bg);
  // Somewhat larger than the output, the copy is kept whole; far larger, only the part that
  // shows, no more pixels than the output has.
  const struct {
    float scale;
    std::size_t pixels;
  } sizes[] = {{1.0f, 320 * 192}, {1.2f, 384 * 230}, {3.0f, 320 * 192}};
  for (const auto& size : sizes) {
    bg->setScale(size.scale);
    f.draw();
    f.draw();
    EXPECT_EQ(f.renderer().keptCopies().size(), 1u) << "at scale " << size.scale;
    EXPECT_EQ(f.renderer().keptCopies().pixels(), size.pixels) << "at scale " << size.scale;
  }
}

}  // namespace
