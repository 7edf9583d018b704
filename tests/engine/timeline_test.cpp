/*
 * Parses a small timeline document into nodes and checks the values they take at chosen times. The
 * same document is then loaded from the harness's files and played on its frame clock. Broken
 * documents go through parse, which throws with the place of the fault, and through load, which
 * logs a line and gives an empty node.
 */
#include "engine/timeline.h"

#include <gtest/gtest.h>

#include "../support/harness.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

constexpr const char* kTitle = R"(<timeline duration="2.0">
  <node name="title" picture="t.png" x="10" y="20">
    <key t="0" scale="0" opacity="0"/>
    <key t="1" scale="1" opacity="255" x="110"/>
    <key t="2" rotation="90" ease="in"/>
    <node name="star" y="5"/>
  </node>
</timeline>)";

struct TimelineTest : ::testing::Test {
  TimelineTest() { h.files.picture("t.png", 50, 30); }
  testing_support::Harness h;
};

TEST_F(TimelineTest, KeysMoveTheirNodesOverTime) {
  auto timeline = TimelineNode::parse(h.assets(), kTitle, "title.csb");
  ASSERT_EQ(timeline->children().size(), 1u);
  Node& title = *timeline->children().front();
  EXPECT_EQ(title.currentPicture(), "t.png");
  EXPECT_EQ(title.children().front()->name(), "star");
  EXPECT_DOUBLE_EQ(timeline->duration(), 2.0);
  // Half way between the keys at 0 and 1: x goes from the node's own 10 to 110, so 10 + 100 * 0.5
  // = 60, and opacity 127.5 rounds up to 128.
  timeline->applyTime(0.5);
  EXPECT_FLOAT_EQ(title.scale(), 0.5f);
  EXPECT_FLOAT_EQ(title.position().x, 60);
  EXPECT_FLOAT_EQ(title.position().y, 20);  // not keyed: stays where the node put it
  EXPECT_EQ(title.opacity(), 128);
  // Half way between the keys at 1 and 2. The last key names no x, so the 110 of the key before it
  // holds.
  timeline->applyTime(1.5);
  EXPECT_FLOAT_EQ(title.rotation(), 22.5f);  // quadratic ease-in: a quarter at half way
  EXPECT_FLOAT_EQ(title.position().x, 110);
}

TEST_F(TimelineTest, PlaysOnceOnTheFrameClockAndStopsOnTheLastFrame) {
  h.files.text("title.csb", kTitle);
  auto scene = Scene::create({1280, 768});
  auto timeline = TimelineNode::load(h.assets(), "title.csb");
  scene->addChild(timeline);
  h.director().runWithScene(scene);
  timeline->play(false);
  h.runner.wait(1.0);
  EXPECT_NEAR(timeline->currentTime(), 1.0, 1e-9);
  // Six seconds in all against a duration of 2.0; the 90 shows that the node is not rewound.
  h.runner.wait(5);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_FLOAT_EQ(timeline->children().front()->rotation(), 90);
}

TEST_F(TimelineTest, ABrokenFileNamesItsLineAndLoadsAsAnEmptyNode) {
  struct Case {
    const char* xml;
    const char* message;
  };
  const Case cases[] = {
      {"<timeline>\n<node>\n<key t=\"x\"/>\n</node></timeline>", "title.csb:3: bad number in t"},
      {"<timeline>\n\n<knot/></timeline>", "title.csb:3: unknown element <knot>"},
      {"<timeline>\n<node>\n<key t=\"1\"/><key t=\"0\"/></node></timeline>",
       "title.csb:3: keys out of order"},
      {"<timeline><node>", "title.csb:1:"},
      {"<scene/>", "title.csb: not a timeline"},
  };
  for (const auto& c : cases) {
    try {
      TimelineNode::parse(h.assets(), c.xml, "title.csb");
      ADD_FAILURE() << c.xml;
    } catch (const TimelineError& e) {
      // rfind from position 0 tests for a prefix, so a case may give only the start of the
      // message.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  h.files.text("broken.csb", "<timeline><node>");
  auto empty = TimelineNode::load(h.assets(), "broken.csb");
  EXPECT_TRUE(empty->children().empty());
  EXPECT_EQ(h.lines("log").size(), 1u);
}

}  // namespace
