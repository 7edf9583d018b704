// A frame the same as the one on show is not drawn again; any change, or a window that lost
// its picture, draws it.
#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"

namespace {

using sdl_testing::RenderFixture;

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

}  // namespace
