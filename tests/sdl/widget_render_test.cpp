// What the widgets look like on screen: a button's pictures as it is held and disabled, the
// web view's framed panel with its address and stand-in, a scroll view's bar, and a timeline
// animation between its key frames.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "engine/timeline.h"
#include "engine/web_view.h"
#include "tests/sdl/render_fixture.h"

namespace {

using sdl_testing::kBlack;
using sdl_testing::kBlue;
using sdl_testing::kGreen;
using sdl_testing::kRed;
using sdl_testing::near;
using sdl_testing::RenderFixture;

TEST(ButtonPictures, PressedWhileHeldAndDisabledWhenDisabled) {
  RenderFixture f;
  f.solidPicture("b_normal.png", 100, 60, kRed);
  f.solidPicture("b_pressed.png", 100, 60, kGreen);
  f.solidPicture("b_disabled.png", 100, 60, kBlue);
  auto scene = f.runScene();
  auto button =
      engine::Button::create(f.assets(), "b_normal.png", "b_pressed.png", "b_disabled.png");
  button->setPosition(640, 384);
  scene->addChild(button);
  auto shown = [&] {
    f.draw();
    return f.pixel(640, 384);
  };
  EXPECT_TRUE(near(shown(), kRed));
  f.director().touchBegan({640, 384});
  EXPECT_TRUE(near(shown(), kGreen)) << "held";
  f.director().touchMoved({900, 100});
  EXPECT_TRUE(near(shown(), kRed)) << "the finger slid off";
  f.director().touchMoved({645, 380});
  EXPECT_TRUE(near(shown(), kGreen)) << "and back on";
  f.director().touchEnded({645, 380});
  EXPECT_TRUE(near(shown(), kRed)) << "let go";
  button->setEnabled(false);
  EXPECT_TRUE(near(shown(), kBlue)) << "disabled";
}

// Dark pixels along one row of the frame, between x0 and x1.
int darkAlong(RenderFixture& f, int y, int x0, int x1) {
  int dark = 0;
  for (int x = x0; x < x1; ++x) {
    const auto c = f.pixel(x, y);
    dark += c.r < 128 && c.g < 128 && c.b < 128;
  }
  return dark;
}

TEST(WebViewPanel, AFramedPanelShowsTheAddress) {
  RenderFixture f;
  auto scene = f.runScene();
  auto links = engine::headless::RecordingLinks(f.harness.runner.events());
  auto web = engine::WebView::create(links);
  web->setContentSize({600, 300});
  web->setPosition(640, 384);
  web->loadURL("https://example.org/apps");
  scene->addChild(web);
  f.draw();
  // The panel covers x 340..940, y 234..534 in pixels; its frame runs along the edges.
  const engine::Color4B frame{85, 198, 242, 255}, paper{255, 248, 234, 255};
  EXPECT_TRUE(near(f.pixel(342, 384), frame));
  EXPECT_TRUE(near(f.pixel(640, 531), frame));
  EXPECT_TRUE(near(f.pixel(400, 300), paper));
  EXPECT_TRUE(near(f.pixel(336, 384), kBlack)) << "outside the panel";
  // The address is written across the middle in dark ink.
  EXPECT_GT(darkAlong(f, 384, 350, 930), 20);
}

// With a stand-in, the panel says what the page is for above an orange button, and keeps the
// address small at its foot.
TEST(WebViewPanel, AStandInShowsItsHeadingAndAButtonToOpenThePage) {
  RenderFixture f;
  auto scene = f.runScene();
  auto links = engine::headless::RecordingLinks(f.harness.runner.events());
  auto web = engine::WebView::create(links);
  web->setContentSize({1000, 600});
  web->setPosition(640, 384);
  web->loadURL("https://example.org/apps");
  web->setStandIn({"Other games", "More to learn with.", "Open", sdl_testing::kLatinFont});
  scene->addChild(web);
  f.draw();
  // The panel covers y 84..684 in pixels (y down): heading at 72 % of its height from the
  // bottom, the button's face around 36 %, the address at 12 %.
  EXPECT_GT(darkAlong(f, 684 - 432, 150, 1130), 20) << "heading";
  const engine::Color4B button{255, 159, 28, 255};
  int orange = 0;
  for (int x = 150; x < 1130; ++x) orange += near(f.pixel(x, 684 - 216 + 30), button);
  EXPECT_GT(orange, 60) << "button";
  EXPECT_GT(darkAlong(f, 684 - 72, 150, 1130), 10) << "address";
  EXPECT_EQ(darkAlong(f, 384, 150, 1130), 0) << "nothing across the middle";
}

// Without an address the stand-in has nothing to open: its heading and message, no button.
TEST(WebViewPanel, WithoutAnAddressTheStandInHasNoButton) {
  RenderFixture f;
  auto scene = f.runScene();
  auto links = engine::headless::RecordingLinks(f.harness.runner.events());
  auto web = engine::WebView::create(links);
  web->setContentSize({1000, 600});
  web->setPosition(640, 384);
  web->setStandIn({"Other games", "Coming soon.", "Open", sdl_testing::kLatinFont});
  scene->addChild(web);
  f.draw();
  EXPECT_GT(darkAlong(f, 684 - 432, 150, 1130), 20) << "heading";
  const engine::Color4B button{255, 159, 28, 255};
  int orange = 0;
  for (int x = 150; x < 1130; ++x) orange += near(f.pixel(x, 684 - 216 + 30), button);
  EXPECT_EQ(orange, 0) << "button";
  EXPECT_EQ(darkAlong(f, 684 - 72, 150, 1130), 0) << "address";
}

// A vertical view over a container three times its height: the thumb, a third of the track,
// stands at the top while the top shows and at the bottom once scrolled there, over a light
// track; with the bar turned off nothing is drawn beside the content.
TEST(ScrollBar, ItsThumbShowsWhichPartOfTheContainerIsInView) {
  RenderFixture f;
  auto scene = f.runScene();
  auto view = engine::ScrollView::create();
  view->setAnchorPoint({0, 0});
  view->setViewSize({200, 300});
  view->setInnerContainerSize({200, 900});
  view->setPosition(540, 234);  // pixels x 540..740, y 234..534
  scene->addChild(view);
  // Both are see-through: the track over black, the thumb over the track.
  const engine::Color4B thumb{74, 60, 95, 255}, track{140, 140, 140, 255};
  // The bar runs down the view's right edge, x 722..734.
  f.draw();
  EXPECT_TRUE(near(f.pixel(728, 260), thumb, 6)) << "top shown: the thumb at the top";
  EXPECT_TRUE(near(f.pixel(728, 500), track, 6));
  view->scrollToPercentVertical(100, 0);
  f.draw();
  EXPECT_TRUE(near(f.pixel(728, 260), track, 6));
  EXPECT_TRUE(near(f.pixel(728, 500), thumb, 6)) << "scrolled down: the thumb at the bottom";
  view->setScrollBarEnabled(false);
  f.draw();
  EXPECT_TRUE(near(f.pixel(728, 260), kBlack));
  EXPECT_TRUE(near(f.pixel(728, 500), kBlack));
}

TEST(TimelineOnScreen, APictureMovesBetweenItsKeyFrames) {
  RenderFixture f;
  f.solidPicture("logo.png", 40, 40, kGreen);
  auto scene = f.runScene();
  auto timeline = engine::TimelineNode::parse(f.assets(), R"(
    <timeline duration="1.0">
      <node name="logo" picture="logo.png" x="100" y="100">
        <key t="0" x="100" opacity="255"/>
        <key t="1" x="500" opacity="0"/>
      </node>
    </timeline>)",
                                              "test.csb");
  scene->addChild(timeline);
  timeline->applyTime(0.5);
  f.draw();
  // Half way: at x 300, half faded over black.
  EXPECT_TRUE(near(f.pixel(300, 668), {0, 128, 0, 255}, 4));
  EXPECT_TRUE(near(f.pixel(100, 668), kBlack));
}

}  // namespace
