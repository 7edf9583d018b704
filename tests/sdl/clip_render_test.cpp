// Clipping: scroll views show their content only inside their bounds, nested views inside
// both, and the frame drawn into a window of another shape is letterboxed, never cropped.
#include <gtest/gtest.h>

#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"

namespace {

using sdl_testing::kBlack;
using sdl_testing::kBlue;
using sdl_testing::kGreen;
using sdl_testing::kRed;
using sdl_testing::kWhite;
using sdl_testing::near;
using sdl_testing::RenderFixture;

TEST(ScrollViewClip, ContentShowsOnlyInsideTheView) {
  RenderFixture f;
  auto scene = f.runScene();
  auto view = engine::ScrollView::create();
  view->setViewSize({200, 200});
  view->setInnerContainerSize({200, 600});
  view->setPosition(100, 100);
  view->addChild(engine::LayerColor::create(kRed, {200, 600}));
  scene->addChild(view);
  f.draw();
  // The view covers design x 100..300, y 100..300: pixels x 100..300, y 468..668.
  EXPECT_TRUE(near(f.pixel(102, 470), kRed));
  EXPECT_TRUE(near(f.pixel(298, 666), kRed));
  EXPECT_TRUE(near(f.pixel(200, 465), kBlack)) << "above the view";
  EXPECT_TRUE(near(f.pixel(200, 671), kBlack)) << "below the view";
  EXPECT_TRUE(near(f.pixel(97, 560), kBlack)) << "left of the view";
  EXPECT_TRUE(near(f.pixel(303, 560), kBlack)) << "right of the view";
}

TEST(ScrollViewClip, ScrolledContentStaysInsideTheView) {
  RenderFixture f;
  f.solidPicture("tile.png", 100, 100, kGreen);
  auto scene = f.runScene();
  auto view = engine::ScrollView::create();
  view->setViewSize({200, 200});
  view->setInnerContainerSize({200, 600});
  view->setPosition(100, 100);
  // A tile at the inner container's top edge, half of it above the inner container.
  auto tile = engine::Sprite::create(f.assets(), "tile.png");
  tile->setPosition(100, 600);
  view->addChild(tile);
  scene->addChild(view);
  f.draw();
  // The top of the inner container shows: the tile's lower half at the view's top.
  EXPECT_TRUE(near(f.pixel(200, 480), kGreen));
  EXPECT_TRUE(near(f.pixel(200, 460), kBlack)) << "the upper half is cut off";
  view->scrollToPercentVertical(100, 0);  // the bottom end
  f.draw();
  EXPECT_TRUE(near(f.pixel(200, 480), kBlack)) << "scrolled out of the view";
}

TEST(ScrollViewClip, ANestedViewShowsOnlyWhereBothViewsDo) {
  RenderFixture f;
  auto scene = f.runScene();
  auto outer = engine::ScrollView::create();
  outer->setViewSize({200, 200});
  outer->setPosition(100, 100);
  auto inner = engine::ScrollView::create();
  inner->setViewSize({200, 200});
  inner->setPosition(100, 100);  // sticks out of the outer view by 100 to the right and up
  inner->addChild(engine::LayerColor::create(kGreen, {200, 200}));
  outer->addChild(inner);
  scene->addChild(outer);
  f.draw();
  // Only design x 200..300, y 200..300 shows: pixels x 200..300, y 468..568.
  EXPECT_TRUE(near(f.pixel(250, 520), kGreen));
  EXPECT_TRUE(near(f.pixel(350, 520), kBlack)) << "beyond the outer view";
  EXPECT_TRUE(near(f.pixel(250, 420), kBlack)) << "above the outer view";
  EXPECT_TRUE(near(f.pixel(150, 620), kBlack)) << "outer view, outside the inner";
}

TEST(Letterbox, TheFrameIsScaledWholeIntoTheWindowWithBarsAroundIt) {
  struct Case {
    engine::Size output;
    engine::Vec2 inside[2];   // pixels of the visible area
    engine::Vec2 outside[2];  // pixels of the bars
  };
  // 1280 x 768 in 1000 x 800: 0.78125 pixel a unit, 600 high, bars of 100 above and below.
  // In 1600 x 768: the height fits, bars of 160 left and right.
  for (const Case& c : {Case{{1000, 800}, {{2, 102}, {997, 697}}, {{500, 97}, {500, 703}}},
                        Case{{1600, 768}, {{162, 2}, {1437, 765}}, {{157, 384}, {1443, 384}}}}) {
    RenderFixture f({1280, 768}, c.output);
    auto scene = f.runScene();
    scene->addChild(engine::LayerColor::create(kWhite, f.director().visibleSize()));
    // Beyond the visible area: drawn nowhere, not even in the bars.
    auto beyond = engine::LayerColor::create(kBlue, {1280, 768});
    beyond->setPosition(0, 768);
    scene->addChild(beyond);
    f.draw();
    for (auto p : c.inside)
      EXPECT_TRUE(near(f.pixel(int(p.x), int(p.y)), kWhite)) << p.x << "," << p.y;
    for (auto p : c.outside)
      EXPECT_TRUE(near(f.pixel(int(p.x), int(p.y)), kBlack)) << p.x << "," << p.y;
  }
}

}  // namespace
