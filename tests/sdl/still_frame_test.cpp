// A frame the same as the one on show is not drawn again; any change, or a window that lost
// its picture, draws it, and drawing only the area that changed leaves the picture a whole
// frame would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/label.h"
#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"
#include "tests/support/pixels.h"

namespace {

using sdl_testing::RenderFixture;
using testing_support::differingPixels;
using testing_support::surfacePixels;

TEST(StillFrame, OnlyAChangedFrameIsDrawn) {
  RenderFixture f({320, 192});
  f.solidPicture("dot.png", 8, 8, sdl_testing::kWhite);
  auto scene = f.runScene();
  auto dot = engine::Sprite::create(f.assets(), "dot.png");
  dot->setPosition(100, 100);
  scene->addChild(dot);
  auto label = engine::Label::createWithTTF("1", sdl_testing::kLatinFont, 30);
  label->setPosition(600, 300);
  scene->addChild(label);
  auto& r = f.renderer();
  auto& d = f.director();
  EXPECT_TRUE(r.drawFrame(d));
  EXPECT_FALSE(r.drawFrame(d));
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"moved", [&] { dot->setPosition(101, 100); }},  {"faded", [&] { dot->setOpacity(200); }},
      {"tinted", [&] { dot->setColor({255, 0, 0}); }}, {"turned", [&] { dot->setRotation(30); }},
      {"hidden", [&] { dot->setVisible(false); }},     {"new text", [&] { label->setString("2"); }},
      {"window repainted", [&] { r.invalidate(); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_TRUE(r.drawFrame(d)) << c.what;
    EXPECT_FALSE(r.drawFrame(d)) << c.what << ", drawn again";
  }
}

TEST(StillFrame, DrawingOnlyWhatChangedLeavesTheWholeFramesPicture) {
  RenderFixture f({320, 192});
  f.solidPicture("bg.png", 320, 192, {90, 170, 230, 255});
  f.quadrantPicture("tile.png", 24, 24, {255, 200, 0, 255}, {255, 120, 0, 200}, {0, 200, 120, 160},
                    sdl_testing::kWhite);
  auto scene = f.runScene();
  auto bg = engine::Sprite::create(f.assets(), "bg.png");
  bg->setPosition(160, 96);
  scene->addChild(bg);
  auto still = engine::Sprite::create(f.assets(), "tile.png");
  still->setPosition(200, 100);
  scene->addChild(still);
  auto tile = engine::Sprite::create(f.assets(), "tile.png");
  tile->setPosition(190, 110);  // overlapping the still one
  scene->addChild(tile);
  auto label = engine::Label::createWithTTF("1", sdl_testing::kLatinFont, 30);
  label->setPosition(60, 60);
  scene->addChild(label);
  f.draw();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"moved", [&] { tile->setPosition(192, 107); }},
      {"scaled", [&] { tile->setScale(1.4f); }},
      {"turned", [&] { tile->setRotation(30); }},
      {"faded", [&] { tile->setOpacity(120); }},
      {"moved far", [&] { tile->setPosition(40, 150); }},
      {"hidden", [&] { tile->setVisible(false); }},
      {"shown", [&] { tile->setVisible(true); }},
      {"new text", [&] { label->setString("23"); }},
  };
  for (const Change& c : changes) {
    c.apply();
    ASSERT_TRUE(f.frame.drawChanges(f.director())) << c.what;
    const std::vector<std::uint32_t> changed = surfacePixels(f.surface());
    f.draw();
    const std::vector<std::uint32_t> whole = surfacePixels(f.surface());
    // Within the rounding of a kept copy's blending (the second frame of a picture drawn the
    // same way is copied from one).
    EXPECT_EQ(differingPixels(changed, whole, 2), 0u) << c.what;
  }
}

}  // namespace
