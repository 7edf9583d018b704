// What the widgets look like on screen: a button's pictures as it is held and disabled, the
// web view's framed panel with its address, and a timeline animation between its key frames.
#include <gtest/gtest.h>

#include "engine/button.h"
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
  const engine::Color4B frame{60, 110, 170, 255}, paper{250, 250, 246, 255};
  EXPECT_TRUE(near(f.pixel(342, 384), frame));
  EXPECT_TRUE(near(f.pixel(640, 531), frame));
  EXPECT_TRUE(near(f.pixel(400, 300), paper));
  EXPECT_TRUE(near(f.pixel(336, 384), kBlack)) << "outside the panel";
  // The address is written across the middle in dark ink.
  int dark = 0;
  for (int x = 350; x < 930; ++x) {
    const auto c = f.pixel(x, 384);
    dark += c.r < 128 && c.g < 128 && c.b < 128;
  }
  EXPECT_GT(dark, 20);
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
