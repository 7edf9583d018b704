// The headless runner driven one script line at a time, and its taps by picture or name.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../support/harness.h"
#include "engine/button.h"
#include "engine/layer.h"

namespace {

using namespace engine;

// A runner with one empty scene, where tests put buttons and then read two things: the answers in
// the event log, and `clicks`, which shows what was really pressed.
struct Driver : ::testing::Test {
  Driver() {
    h.files.picture("b.png", 40, 20);
    // The same size as b.png, so a tap by picture can tell the two apart only by file name.
    h.files.picture("other.png", 40, 20);
    scene = Scene::create(h.director().visibleSize());
    h.director().runWithScene(scene);
  }
  // A button named `name` showing `picture`, its centre at `centre`, that records its clicks.
  ButtonPtr button(const std::string& name, Vec2 centre, const std::string& picture = "b.png") {
    auto b = Button::create(h.assets(), picture);
    b->setName(name);
    b->setPosition(centre.x, centre.y);
    // The name is copied into the listener, which is called long after this function's argument is
    // gone.
    b->setClickListener([this, name](Node&) { clicks.push_back(name); });
    scene->addChild(b);
    return b;
  }
  // Runs `input` line by line; the answers and the end, as "TIME KIND FIELDS".
  std::vector<std::string> run(std::istream& input) {
    h.runner.runLines(input);
    std::vector<std::string> lines;
    for (const auto& e : h.runner.events().events())
      if (e.kind == "done" || e.kind == "error" || e.kind == "quit") lines.push_back(e.line());
    return lines;
  }

  testing_support::Harness h;
  ScenePtr scene;
  std::vector<std::string> clicks;
};

// Blank lines and notes get no answer but are still counted, which is why the unknown command on
// the fourth line is error 4. Only the waits move the clock: 0.5, then 0.25 more to 0.75; the
// refused wait adds nothing.
TEST_F(Driver, AnswersEachCommandByItsLineAndGoesOnAfterAnError) {
  button("jawab_1", {100, 100});
  std::istringstream input(
      "wait 0.5\n"
      "\n"
      "# a note\n"
      "wiggle\n"
      "tap jawab_1\n"
      "tap jawab_9\n"
      "wait 1e9\n"
      "tap b.png 2\n"
      "shot /dev/null\n"
      "wait 0.25\n");
  EXPECT_EQ(run(input), (std::vector<std::string>{
                            "0.500 done 1", "0.500 error 4 \"unknown command: wiggle\"",
                            "0.500 done 5", "0.500 error 6 \"nothing touchable shows jawab_9\"",
                            "0.500 error 7 \"a wait longer than a day: 1e9\"",
                            "0.500 error 8 \"nothing touchable shows b.png (number 2)\"",
                            "0.500 error 9 \"could not write /dev/null\"",  // no renderer here
                            "0.750 done 10",
                            "0.750 quit",  // the end of the input
                        }));
  EXPECT_EQ(clicks, std::vector<std::string>{"jawab_1"});
}

TEST_F(Driver, ALineBeyondTheBoundIsRefusedQuotingItsFirstBytesAndTheRunGoesOn) {
  // "wait 0.5" is 8 bytes, so the padding brings the line to exactly the bound, which is still
  // accepted. The same line with one more space is the shortest that is refused.
  const std::string longest = "wait 0.5" + std::string(engine::headless::kLongestLine - 8, ' ');
  ASSERT_EQ(longest.size(), 64u * 1024);
  std::istringstream input("tap " + std::string(100'000, 'x') + "\n" + longest + "\n" + longest +
                           " \nwait 0.25");
  EXPECT_EQ(run(input), (std::vector<std::string>{
                            "0.000 error 1 \"a line longer than 65536 bytes: tap "
                            "xxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"",
                            "0.500 done 2",
                            "0.500 error 3 \"a line longer than 65536 bytes: wait 0.5"
                            "                        ...\"",
                            "0.750 done 4",  // the last line needs no end
                            "0.750 quit",
                        }));
}

TEST_F(Driver, ControlBytesReachTheLogAsEscapesAndANulIsAnError) {
  button("jawab_1", {100, 100});
  using namespace std::string_literals;
  // The `s` suffix keeps the whole literal; as a plain C string it would end at the first NUL.
  std::istringstream input(
      "tap \x1b]0;owned\x07\x7f\nshot /tmp/a\0.png\ntap jawab_1\0 2\ntap jawab\x01_1\n"s);
  EXPECT_EQ(run(input), (std::vector<std::string>{
                            "0.000 error 1 \"nothing touchable shows \\x1b]0;owned\\x07\\x7f\"",
                            "0.000 error 2 \"a NUL byte in the line\"",
                            "0.000 error 3 \"a NUL byte in the line\"",
                            "0.000 error 4 \"nothing touchable shows jawab\\x01_1\"",
                            "0.000 quit",
                        }));
  // Cut at its NUL, the third line would read "tap jawab_1" and press the button, so an empty list
  // shows that the line was refused whole.
  EXPECT_TRUE(clicks.empty());
  // What reaches the reader holds no control byte at all.
  for (const char c : h.out.str())
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) << int(c);
}

TEST_F(Driver, BytesThatAreNotUtf8ReachTheLogAsEscapesAndLettersAsThey) {
  // `name` holds the raw bytes given to tap; `logged` is the text expected in the answer, where a
  // doubled backslash stands for one written backslash.
  struct Case {
    const char* name;
    const char* logged;
  };
  // Each byte that is not part of a valid letter is escaped by itself, and what follows is kept:
  // after a lone \xd8 the x stays an x. The surrogate bytes would spell U+D800 and the last
  // four-byte case U+110000, both outside what UTF-8 allows.
  const Case cases[] = {
      {"ba\xd8\xa8", "ba\xd8\xa8"},  // a letter of two bytes stays whole
      {"\xe2\x82\xac\xf0\x9f\x8e\x88", "\xe2\x82\xac\xf0\x9f\x8e\x88"},  // three, four
      {"a\xff", "a\\xff"},                                               // never in UTF-8
      {"\xd8", "\\xd8"},                                                 // cut short at the end
      {"\xd8x", "\\xd8x"},                           // cut short before a letter
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong slash
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\x80", "\\x80"},                             // a continuation byte alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    std::istringstream input(std::string("tap ") + c.name + "\n");
    testing_support::Harness fresh;
    fresh.director().runWithScene(Scene::create(fresh.director().visibleSize()));
    fresh.runner.runLines(input);
    EXPECT_NE(fresh.out.str().find(std::string("0.000 error 1 \"nothing touchable shows ") +
                                   c.logged + "\"\n"),
              std::string::npos)
        << fresh.out.str();
  }
}

// With Keeping::Nothing the events go to the stream but are not held in memory, so a long run does
// not grow with its number of commands.
TEST(LineByLine, TheProgramsLogKeepsNothingOfWhatItWrote) {
  std::ostringstream out;
  engine::headless::MemoryStore store;
  engine::Random random(1);
  engine::headless::HeadlessRunner runner(out, {1280, 768}, store, {}, random, nullptr,
                                          engine::headless::EventLog::Keeping::Nothing);
  std::string commands;
  for (int i = 0; i < 20'000; ++i) commands += "wait 0\n";
  std::istringstream input(commands);
  runner.runLines(input);
  EXPECT_TRUE(runner.events().events().empty());
  const std::string written = out.str();
  // One line for each of the 20,000 waits and one for the quit at the end of the input.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 20'001);
  EXPECT_NE(written.find("0.000 done 20000\n0.000 quit\n"), std::string::npos);
}

// The quit event is logged before the answer to the quit command itself, so "done 2" comes last.
TEST_F(Driver, QuitEndsTheRunAndLeavesTheRestUnread) {
  std::istringstream input("wait 1\nquit\nwait 5\n");
  EXPECT_EQ(run(input), (std::vector<std::string>{"1.000 done 1", "1.000 quit", "1.000 done 2"}));
  std::string rest;
  // The line after quit must still be in the stream, so runLines may not read ahead of the command
  // it is carrying out.
  EXPECT_TRUE(std::getline(input, rest));
  EXPECT_EQ(rest, "wait 5");
  EXPECT_TRUE(h.director().hasEnded());
}

// Numbers start at 1 with the topmost match. jawab_2 was added after jawab_1 and so lies above it:
// b.png 1 is jawab_2, b.png 2 is jawab_1, and there is no third.
TEST_F(Driver, TapsANodeByItsNameOrPictureCountingFromTheTop) {
  button("jawab_1", {100, 100});
  button("jawab_2", {300, 100});
  button("angka_3", {500, 100}, "other.png");  // drawn last: the topmost
  struct Case {
    const char* target;
    int n;
    const char* clicked;  // nullptr: nothing touchable
  };
  const Case cases[] = {
      {"jawab_2", 1, "jawab_2"}, {"angka_3", 1, "angka_3"}, {"other.png", 1, "angka_3"},
      {"b.png", 1, "jawab_2"},   {"b.png", 2, "jawab_1"},   {"b.png", 3, nullptr},
      {"jawab_1", 2, nullptr},   {"jawab_3", 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.n));
    // The cases share one scene and one list, so each must start with no clicks from the one
    // before.
    clicks.clear();
    EXPECT_EQ(h.runner.tapNode(c.target, c.n), c.clicked != nullptr);
    EXPECT_EQ(clicks, c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
  }
}

// What counts is the centre. The button at x = -5 is 40 wide and still shows 15 units, yet it
// cannot be tapped, while one centred exactly on the corner can.
TEST_F(Driver, OnlyWhatIsOnTheScreenAndUncoveredCanBeTapped) {
  const Size visible = h.director().visibleSize();
  // Partly on the screen, but a child's finger cannot reach their centres.
  button("left", {-5, 100});
  button("below", {300, -5});
  button("right", {visible.width + 5, 100});
  button("above", {300, visible.height + 5});
  button("hidden", {600, 300});
  button("cover", {600, 300});                        // on top of "hidden"
  button("corner", {visible.width, visible.height});  // the centre is on the screen's edge
  for (const char* name : {"left", "below", "right", "above", "hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(h.runner.tapNode(name));
  }
  EXPECT_TRUE(h.runner.tapNode("cover"));
  EXPECT_TRUE(h.runner.tapNode("corner"));
  // Also shows that the failed tap on "hidden" did not fall through to "cover", which lies at the
  // same place.
  EXPECT_EQ(clicks, (std::vector<std::string>{"cover", "corner"}));
  // All seven buttons show b.png, but only "cover" and "corner" are counted.
  EXPECT_EQ(h.runner.touchableCount("b.png"), 2);
}

}  // namespace
