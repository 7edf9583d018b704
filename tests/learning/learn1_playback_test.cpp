// The lesson's item playback to the frame: the syllables and their hops, the mark in the strip,
// the arrows, the strip and the tile, and the automatic mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "learning/practice_days.h"
#include "lesson_harness.h"
#include "shell/navigation.h"

namespace {

using namespace testing_support;
using namespace lesson_testing;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests find the tile by this picture, so the name has to match the one the scene shows.
const std::string kTile = "belajar/box-huruf1.png";
constexpr float kHome = 190;  // the tile labels' height: half the tile's

// "TIME FILE" of a syllable (1 to 3) or, for 0, of the whole item.
std::string heard(double time, int page, int item, int syllable) {
  // Gives the same text form as the harness's effect log, so expected and logged lines compare as
  // plain strings. For example, heard(1.5, 0, 0, 1) is the stamp of 1.5, a space and the voice
  // file of syllable 1 of item 0.
  return stamp(time) + " " +
         voice(syllable == 0 ? wholeName(page, item) : syllableName(page, item, syllable));
}

// A lesson running from time 0 on one page, and what the tests look at in it.
struct Lesson {
  explicit Lesson(std::vector<int> itemsPerPage = {6, 6, 6, 6}, int page = 0,
                  engine::Size frame = {1280, 768})
      : h(itemsPerPage, frame) {
    h.start(lessonScene(h.director(), 0, page));
    automatic = &showing(h.scene(), "belajar/b_otomatis1.png");
  }

  // Reads the labels from the tile at each call, so after an item change a test gets the current
  // ones. The order is that of the syllables: index 0 is the first.
  std::vector<engine::Label*> labels() { return childrenOfType<engine::Label>(tile()); }
  engine::Node& tile() { return showing(h.scene(), kTile); }
  engine::Node& itemButton(int item) {
    // Matches on the tag, not on the position in the strip, so callers can think in item numbers
    // whatever order the list holds its buttons in.
    for (const auto& button : allOfType<engine::ListView>(h.scene()).at(0)->items())
      if (button->tag() == item) return *button;
    // A wrong item number in a test ends here with a message, as the function returns a reference
    // and has nothing to return.
    throw std::runtime_error("no item button " + std::to_string(item));
  }
  // The items whose buttons pulse; those, and only those, are tinted too, plain to see.
  std::vector<int> marked() {
    std::vector<int> tags;
    for (const auto& button : allOfType<engine::ListView>(h.scene()).at(0)->items()) {
      // The pulse is a running action on the button, so counting actions tells a marked card even
      // at the moment its scale is exactly 1.
      const bool pulses = button->numberOfRunningActions() > 0;
      // This check runs for each button whenever a test asks for the marks, so a card left tinted
      // without a pulse, or pulsing without a tint, fails that test too.
      EXPECT_EQ(button->color() != engine::Color3B{}, pulses) << "item " << button->tag();
      if (pulses) tags.push_back(button->tag());
    }
    // Sorted so that expectations don't depend on the order of the buttons in the list.
    std::sort(tags.begin(), tags.end());
    return tags;
  }
  std::string shownSyllable() { return labels().at(0)->string(); }
  engine::Node& automaticButton() { return *automatic; }
  // The strip reads right to left: the arrow that points left goes on, the other goes back.
  engine::Node& arrow(bool next) {
    return showing(h.scene(), next ? "belajar/b_left.png" : "belajar/b_right.png");
  }
  engine::Node& pageButton(bool next) {
    return showing(h.scene(), next ? "belajar/btnNext.png" : "belajar/btnPrev.png");
  }
  // Runs the lesson up to the given time and then touches. Calls within a test therefore have to
  // come in rising order of time.
  void at(double time, const std::function<void()>& touch) {
    h.waitUntil(time);
    touch();
  }
  // Effects from `from` to `to` (inclusive) as "TIME FILE".
  std::vector<std::string> effects(double from, double to) {
    std::vector<std::string> found;
    // The harness does the lower bound; the upper one is read back from the number before the
    // first space. The small tolerance keeps an effect stamped at `to` itself from being lost to
    // floating-point error.
    for (const auto& e : h.effects(from))
      if (std::stod(e.substr(0, e.find(' '))) <= to + 1e-6) found.push_back(e);
    return found;
  }
  // Counts the lines whose text after the time stamp is exactly `text`. The tests use it to tell
  // accepted touches from ignored ones, as an accepted touch leaves a line in the log.
  std::size_t logCount(const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : h.logLines())
      if (line.substr(line.find(' ') + 1) == text) ++n;
    return n;
  }

  // Initialized before the constructor's body runs, which starts the scene through it.
  LessonHarness h;
  engine::Node* automatic = nullptr;  // its picture changes with the mode
};

// Syllables come 1.5 s apart, and the whole item 1 s after the third. Waiting on to 8.3 s shows
// that in manual mode nothing more is spoken after that.
TEST(Playback, SpeaksTheSyllablesThenTheWholeItem) {
  Lesson l;
  l.h.waitUntil(8.3);
  EXPECT_THAT(l.h.effects(), ElementsAre(heard(1.5, 0, 0, 1), heard(3.0, 0, 0, 2),
                                         heard(4.5, 0, 0, 3), heard(5.5, 0, 0, 0)));
}

// Each hop takes a second: 40 up in half a second and 40 down again. Syllable 1 leaves at 1.5, is
// halfway at 1.75, at the top at 2.0 and home at 2.5. The common hop runs from 6.0 to 7.0, half a
// second after the whole item's voice starts at 5.5.
TEST(Playback, HopsEachSyllableAtItsTurnThenAllTogether) {
  struct Moment {
    double time;
    float y1, y2, y3;
  };
  // The rows are in rising time because a single lesson runs through them all.
  const Moment moments[] = {
      {1.5, kHome, kHome, kHome},      {1.75, kHome + 20, kHome, kHome},
      {2.0, kHome + 40, kHome, kHome}, {2.5, kHome, kHome, kHome},
      {3.5, kHome, kHome + 40, kHome}, {4.0, kHome, kHome, kHome},
      {5.0, kHome, kHome, kHome + 40}, {5.5, kHome, kHome, kHome},
      {6.0, kHome, kHome, kHome},      {6.5, kHome + 40, kHome + 40, kHome + 40},
      {7.0, kHome, kHome, kHome},      {9.0, kHome, kHome, kHome},
  };
  Lesson l;
  // Fetched once and kept for all the moments, which works because nothing here changes the item.
  const auto labels = l.labels();
  for (const auto& m : moments) {
    SCOPED_TRACE("at " + stamp(m.time));
    l.h.waitUntil(m.time);
    EXPECT_NEAR(labels[0]->position().y, m.y1, 1e-3) << m.time;
    EXPECT_NEAR(labels[1]->position().y, m.y2, 1e-3) << m.time;
    EXPECT_NEAR(labels[2]->position().y, m.y3, 1e-3) << m.time;
  }
  // The first syllable stands at the right and the third at the left, as the word is read right to
  // left. Checked at the end, so the hops have not moved them sideways.
  EXPECT_EQ(labels[0]->position().x, 519);
  EXPECT_EQ(labels[2]->position().x, 159);
}

// One beat of the pulse takes a second: down to 0.88 at 0.5 s and back to full size at 1.0 s. The
// neighbour's scale shows that only the current card beats.
TEST(Playback, MarksTheCurrentItemWithAPulse) {
  Lesson l;
  EXPECT_THAT(l.marked(), ElementsAre(0));
  l.h.waitUntil(0.5);
  EXPECT_FLOAT_EQ(l.itemButton(0).scale(), 0.88f);
  EXPECT_FLOAT_EQ(l.itemButton(1).scale(), 1);
  l.h.waitUntil(1.0);
  EXPECT_FLOAT_EQ(l.itemButton(0).scale(), 1);
}

TEST(Playback, ATileTouchRestartsTheHops) {
  Lesson l;
  l.at(3.0, [&] { l.h.tap(l.tile()); });
  EXPECT_EQ(l.labels()[1]->position().y, kHome);
  EXPECT_EQ(l.logCount("after pos hijaiyah"), 1u);
  EXPECT_EQ(l.logCount("after run action hijaiyah"), 1u);
  l.h.waitUntil(3.25);
  EXPECT_EQ(l.labels()[1]->position().y, kHome);  // its hop was cut off and starts again later
}

// A tile touch at any moment of a reading, with the voices heard from the touch on: the
// sounding voice stops, and the item is read again from its first syllable, once.
struct TileTouch {
  const char* name;
  double at;
  bool automatic;  // switched on at 0.5 s, which reads item 0 again from the next frame
};

void PrintTo(const TileTouch& c, std::ostream* out) {
  *out << c.name;
}

class LessonTileTouch : public testing::TestWithParam<TileTouch> {};

TEST_P(LessonTileTouch, ReadsTheItemAgainAloneFromItsFirstSyllable) {
  const TileTouch& c = GetParam();
  Lesson l;
  if (c.automatic) l.at(0.5, [&] { l.h.tap(l.automaticButton()); });
  l.at(c.at, [&] { l.h.tap(l.tile()); });
  const double t = c.at;
  l.h.waitUntil(t + 8.3 - kFrame);
  EXPECT_THAT(l.h.lines("effects", t), ElementsAre(stamp(t) + " stop-all"));
  // Whatever the frame of the touch played came before the touch; from then on only the
  // new reading.
  std::vector<std::string> after;
  for (const auto& e : l.h.effects(t))
    if (e.substr(0, e.find(' ')) != stamp(t)) after.push_back(e);
  EXPECT_THAT(after, ElementsAre(heard(t + 1.5, 0, 0, 1), heard(t + 3.0, 0, 0, 2),
                                 heard(t + 4.5, 0, 0, 3), heard(t + 5.5, 0, 0, 0)));
  if (!c.automatic) return;
  // The next item comes a whole step after the touch, never in the middle of the new reading.
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 0, 1));
  l.h.waitUntil(t + 8.3 + kFrame);
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Moments, LessonTileTouch,
                         testing::Values(TileTouch{"BetweenTheSyllables", 3.0, false},
                                         // The touch that made the old whole item and the new first
                                         // syllable sound together at 5.5 s.
                                         TileTouch{"BeforeTheLastSyllable", 4.0, false},
                                         TileTouch{"WhileTheWholeItemSounds", 5.6, false},
                                         TileTouch{"InAutomaticMode", 4.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Playback, TileStripAndAutomaticButtonRestForOneAndAHalfSeconds) {
  struct Control {
    std::string name;
    std::function<void(Lesson&, int touch)> touch;
    std::function<std::size_t(Lesson&)> accepted;
  };
  const Control controls[] = {
      {"tile", [](Lesson& l, int) { l.h.tap(l.tile()); },
       [](Lesson& l) { return l.logCount("after pos hijaiyah"); }},
      {"strip", [](Lesson& l, int touch) { l.h.tap(l.itemButton(touch + 1)); },
       [](Lesson& l) { return l.logCount("old index sub: 0"); }},
      {"automatic button", [](Lesson& l, int) { l.h.tap(l.automaticButton()); },
       // Its stops of the effects, after the one of the page's opening.
       [](Lesson& l) { return l.h.lines("effects", 1.0).size(); }},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    // A fresh lesson for each control, so that one control's pause and log lines don't carry over
    // to the next.
    Lesson l;
    // The first touch is accepted and starts the pause. The second comes one frame before its end
    // and is ignored, the third exactly at its end and accepted, so the counts go 1, 1, 2.
    const double times[] = {2.0, 3.5 - kFrame, 3.5};
    const std::size_t expected[] = {1, 1, 2};
    for (int t = 0; t < 3; ++t) {
      l.at(times[t], [&] { c.touch(l, t); });
      EXPECT_EQ(c.accepted(l), expected[t]) << c.name << " touched at " << times[t];
    }
  }
}

TEST(Playback, AnArrowChangesTheItemAtOnceAndLeavesTheTilesPauseAlone) {
  Lesson l;
  l.at(2.0, [&] { l.h.tap(l.tile()); });
  l.at(2.5, [&] { l.h.tap(l.arrow(true)); });
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 1, 1));
  EXPECT_THAT(l.marked(), ElementsAre(1));
  l.at(3.5 - kFrame, [&] { l.h.tap(l.tile()); });
  EXPECT_EQ(l.logCount("after pos hijaiyah"), 1u);
  l.at(3.5, [&] { l.h.tap(l.tile()); });
  EXPECT_EQ(l.logCount("after pos hijaiyah"), 2u);
  l.h.waitUntil(12);
  // The arrow cancelled both whole-item calls of item 0 (5.5 s and 7.5 s); the tile's restart
  // at 3.5 s read item 1 again from its start, its whole item once, at 9.0 s.
  EXPECT_THAT(l.h.effects(2.0),
              ElementsAre("2.500 " + kClick, heard(5.0, 0, 1, 1), heard(6.5, 0, 1, 2),
                          heard(8.0, 0, 1, 3), heard(9.0, 0, 1, 0)));
  EXPECT_THAT(l.h.lines("effects", 2.0),
              ElementsAre("2.000 stop-all", "2.500 stop-all", "3.500 stop-all"));
}

TEST(Playback, ArrowsWrapAroundThePage) {
  struct Case {
    int page;                   // page 0 has three items, page 1 one
    std::vector<bool> presses;  // true: next
    int item;
  };
  // Starting from item 0 of three, back, back, next goes 2, 1, 2. On the page with one item,
  // either arrow leads to item 0 again.
  const Case cases[] = {
      {0, {true}, 1},  {0, {true, true, true}, 0},
      {0, {false}, 2}, {0, {false, false, true}, 2},
      {1, {true}, 0},  {1, {false}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + ", " + std::to_string(c.presses.size()) +
                 " presses to item " + std::to_string(c.item));
    Lesson l({3, 1, 6, 6}, c.page);
    l.h.waitUntil(2.0);
    // The presses all come at the same moment, 2.0 s, and each one counts: the arrows have no
    // pause of their own like the tile's.
    for (bool next : c.presses) l.h.tap(l.arrow(next));
    EXPECT_EQ(l.shownSyllable(), syllableName(c.page, c.item, 1)) << "case ending at " << c.item;
    EXPECT_THAT(l.marked(), ElementsAre(c.item));
    l.h.wait(1.5);
    // Only the last effect is compared, because the clicks of the presses come before it. It has
    // to be the final item's first syllable, 1.5 s after the presses.
    EXPECT_EQ(l.h.effects(2.0).back(), heard(3.5, c.page, c.item, 1));
  }
}

TEST(Playback, EachArrowStepsTheWayItPointsAlongTheStrip) {
  Lesson l;
  l.h.waitUntil(2.0);
  // Takes the card's place on the screen. Both cards are measured after the step, so a scrolled
  // strip shifts them alike and their order still holds.
  const auto cardX = [&](int item) { return onScreen(l.itemButton(item)).x; };
  // The items go 0, 1, 2, 1, which never wraps, so each step changes the number by exactly one.
  for (const bool next : {true, true, false}) {
    engine::Node& arrow = l.arrow(next);
    const int before = l.marked().at(0);
    l.h.tap(arrow);
    const int after = l.marked().at(0);
    EXPECT_EQ(after, before + (next ? 1 : -1));
    // The arrow and the step both go the same way: left of the tile, left along the strip.
    const bool arrowLeft = onScreen(arrow).x < onScreen(l.tile()).x;
    EXPECT_EQ(arrowLeft, cardX(after) < cardX(before)) << "from item " << before;
  }
}

// The marked card lies wholly inside the strip's view and the screen.
void expectCardInView(Lesson& l, int item) {
  auto& list = *allOfType<engine::ListView>(l.h.scene()).at(0);
  engine::Node& card = l.itemButton(item);
  // Both edges are taken through the card's own coordinates, so the strip's scrolling and the
  // card's current scale are included.
  const float cardLeft = card.convertToWorldSpace({0, 0}).x;
  const float cardRight = card.convertToWorldSpace({card.contentSize().width, 0}).x;
  const float viewLeft = list.convertToWorldSpace({0, 0}).x;
  const float viewRight = list.convertToWorldSpace({list.contentSize().width, 0}).x;
  // The strip's view may reach past the edge of the screen, so the narrower of the two limits
  // counts on either side.
  EXPECT_GE(cardLeft, std::max(viewLeft, 0.0f)) << "item " << item;
  EXPECT_LE(cardRight, std::min(viewRight, l.h.director().visibleSize().width)) << "item " << item;
}

TEST(Playback, TheStripKeepsTheItemBeingReadOnTheScreen) {
  // The same walk on a 5:3, a 4:3 and a wider 20:9 frame, as the visible width decides how many
  // cards fit.
  for (const engine::Size frame : {engine::Size{1280, 768}, {1024, 768}, {2400, 1080}}) {
    SCOPED_TRACE(sizeName(frame));
    Lesson l({20, 6, 6, 6}, 0, frame);
    l.h.waitUntil(2.0);
    expectCardInView(l, 0);
    // On along the whole page with the arrow, round to item 0 again, and back to the last.
    for (int step = 1; step <= 20; ++step) {
      // Step 19 reaches the last card and step 20 wraps to item 0 (20 % 20), so the strip has to
      // travel its whole length back. The half second after each touch gives it time to scroll.
      l.h.tap(l.arrow(true));
      l.h.wait(0.5);
      expectCardInView(l, step % 20);
    }
    l.h.tap(l.arrow(false));
    l.h.wait(0.5);
    expectCardInView(l, 19);
  }
}

TEST(Automatic, TheStripFollowsTheSteps) {
  Lesson l({20, 6, 6, 6});
  l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
  for (int item = 0; item < 12; ++item) {
    // The first look is at 2.5 s and the later ones 8.3 s apart, the length of an automatic item.
    // Each therefore falls just under half a second after a step, when the strip has had time to
    // move.
    l.h.wait(item == 0 ? 0.5 : 8.3);
    EXPECT_THAT(l.marked(), ElementsAre(item));
    expectCardInView(l, item);
  }
}

TEST(Playback, AStripTouchPlaysThatItemAtOnceWithoutAClick) {
  Lesson l({6, 6, 6, 6}, 2);
  l.at(2.0, [&] { l.h.tap(l.itemButton(3)); });
  EXPECT_EQ(l.shownSyllable(), syllableName(2, 3, 1));
  EXPECT_THAT(l.marked(), ElementsAre(3));
  // The number in these log lines is the page, not the item: item 3 was touched, yet the line says
  // 2.
  EXPECT_EQ(l.logCount("old index sub: 2"), 1u);
  EXPECT_EQ(l.logCount("new index sub: 2"), 1u);
  // The touch stops the effects of the item before it. That no click is played shows below, where
  // the effects from 2.0 on begin with the syllable at 3.5.
  EXPECT_THAT(l.h.lines("effects"), ElementsAre("0.000 stop-all", "2.000 stop-all"));
  l.h.waitUntil(10);
  EXPECT_THAT(l.h.effects(2.0), ElementsAre(heard(3.5, 2, 3, 1), heard(5.0, 2, 3, 2),
                                            heard(6.5, 2, 3, 3), heard(7.5, 2, 3, 0)));
}

TEST(Automatic, SwitchedOnAtItemZeroPlaysItAgainAtOnceThenItemOneAfterEightPointThree) {
  Lesson l;
  l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
  EXPECT_THAT(l.h.lines("effects"), ElementsAre("0.000 stop-all", "2.000 stop-all"));
  // In automatic mode the arrows are hidden, while the page buttons stay and move down by 75.
  EXPECT_FALSE(l.arrow(true).isVisible());
  EXPECT_FALSE(l.arrow(false).isVisible());
  EXPECT_EQ(l.automaticButton().currentPicture(), "belajar/b_otomatis2.png");
  l.h.waitUntil(3.0);
  EXPECT_FLOAT_EQ(l.pageButton(false).position().y, 521 - 75);
  EXPECT_FLOAT_EQ(l.pageButton(true).position().y, 521 - 75);

  const double step = 2.0 + kFrame;  // the first step runs on the next frame
  // Tests both sides of the step: one frame before it the tile still shows item 0, on it item 1.
  l.h.waitUntil(step + 8.3 - kFrame);
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 0, 1));
  l.h.waitUntil(step + 8.3);
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 1, 1));
  EXPECT_THAT(l.marked(), ElementsAre(1));
  l.h.waitUntil(step + 8.3 + 1.5);
  // The upper limit of 99 lies far past the end of the run, so it leaves nothing out.
  EXPECT_THAT(l.effects(2.0, 99),
              ElementsAre(heard(step + 1.5, 0, 0, 1), heard(step + 3.0, 0, 0, 2),
                          heard(step + 4.5, 0, 0, 3), heard(step + 5.5, 0, 0, 0),
                          heard(step + 8.3 + 1.5, 0, 1, 1)));
}

// Nobody touches the screen while the lesson reads by itself: the host keeps it on from the
// automatic button until the mode is switched off or the lesson is left, then lets it sleep.
TEST(Automatic, KeepsTheScreenOnUntilSwitchedOffOrLeft) {
  struct Case {
    const char* name;
    std::function<void(Lesson&)> end;
  };
  const Case cases[] = {
      {"switched off", [](Lesson& l) { l.h.tap(l.automaticButton()); }},
      {"another page",
       [](Lesson& l) { l.h.director().replaceScene(lessonScene(l.h.director(), 0, 1)); }},
  };
  for (const Case& c : cases) {
    Lesson l;
    const auto screenOn = [&l] {
      std::vector<std::string> asked;
      for (const auto& line : l.h.lines("host"))
        if (line.find(" keepScreenOn ") != std::string::npos) asked.push_back(line);
      return asked;
    };
    l.h.waitUntil(1.0);
    EXPECT_THAT(screenOn(), IsEmpty()) << c.name;
    l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
    l.h.waitUntil(4.0);
    EXPECT_THAT(screenOn(), ElementsAre("2.000 keepScreenOn \"1\"")) << c.name;
    c.end(l);
    l.h.waitUntil(20);
    EXPECT_THAT(screenOn(), ElementsAre("2.000 keepScreenOn \"1\"", "4.000 keepScreenOn \"0\""))
        << c.name;
  }
}

TEST(Automatic, AStripTouchGoesOnFromTheChosenItem) {
  Lesson l;
  l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
  l.at(4.0, [&] { l.h.tap(l.itemButton(4)); });
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 4, 1));
  // The 8.3 s count anew from the strip touch: item 5 comes at 12.3 and its first syllable at
  // 13.8. Unlike switching the mode on, the touch starts its item without a frame's delay.
  l.h.waitUntil(4.0 + 8.3 + 1.5);
  EXPECT_THAT(l.effects(4.0, 99),
              ElementsAre(heard(5.5, 0, 4, 1), heard(7.0, 0, 4, 2), heard(8.5, 0, 4, 3),
                          heard(9.5, 0, 4, 0), heard(4.0 + 8.3 + 1.5, 0, 5, 1)));
}

TEST(Automatic, SwitchedOffCancelsThePendingStepAndBringsTheArrowsBackLater) {
  Lesson l;
  l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
  // Two seconds after the first touch, so the button's pause of 1.5 s is over and this one is
  // accepted.
  l.at(4.0, [&] { l.h.tap(l.automaticButton()); });
  EXPECT_EQ(l.automaticButton().currentPicture(), "belajar/b_otomatis1.png");
  EXPECT_THAT(l.marked(), IsEmpty());
  EXPECT_THAT(l.h.lines("effects"),
              ElementsAre("0.000 stop-all", "2.000 stop-all", "4.000 stop-all"));
  // The page buttons are back in place by now, while the arrows stay hidden until 1.2 s after the
  // touch.
  l.h.waitUntil(5.0);
  EXPECT_FLOAT_EQ(l.pageButton(false).position().y, 521);
  l.h.waitUntil(5.2 - kFrame);
  EXPECT_FALSE(l.arrow(true).isVisible());
  l.h.waitUntil(5.2);
  EXPECT_TRUE(l.arrow(true).isVisible());
  EXPECT_TRUE(l.arrow(false).isVisible());
  // The pending step was due at about 10.3 s, so waiting until 20 shows it is cancelled. The rest
  // of item 0's syllables, the next due at about 5.0 s, must not sound either.
  l.h.waitUntil(20);
  EXPECT_THAT(l.effects(4.0, 99), IsEmpty());
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 0, 1));
}

TEST(Automatic, LoopsOverThePage) {
  Lesson l({3, 6, 6, 6});
  l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
  l.h.waitUntil(30);
  std::vector<std::string> firstSyllables;
  // Keeps one effect for each item, its first syllable, which is enough to read off the order of
  // the items.
  for (const auto& e : l.h.effects(2.0))
    if (e.ends_with("s1.mp3")) firstSyllables.push_back(e);
  const double step = 2.0 + kFrame;
  // With three items the fourth step is item 0 again. Its first syllable falls at about 28.4 s,
  // inside the 30 s run, and a fifth would come only at about 36.7 s.
  EXPECT_THAT(
      firstSyllables,
      ElementsAre(heard(step + 1.5, 0, 0, 1), heard(step + 8.3 + 1.5, 0, 1, 1),
                  heard(step + 2 * 8.3 + 1.5, 0, 2, 1), heard(step + 3 * 8.3 + 1.5, 0, 0, 1)));
}

TEST(Automatic, TheItemComingBackByArrowAfterwardsKeepsItsPulse) {
  Lesson l;
  l.at(2.0, [&] { l.h.tap(l.automaticButton()); });
  l.at(4.0, [&] { l.h.tap(l.itemButton(1)); });  // chosen in the strip, then stepped past
  // Item 1 was chosen at 4.0, so the mode stepped to item 2 at 12.3 and is switched off there.
  l.at(13.0, [&] { l.h.tap(l.automaticButton()); });
  // The arrows come back at 14.2, 1.2 s after switching off, so the back arrow can be touched now.
  // It returns to item 1, which was marked once by the strip and has to be marked again.
  l.at(14.5, [&] { l.h.tap(l.arrow(false)); });
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 1, 1));
  EXPECT_THAT(l.marked(), ElementsAre(1));
}

TEST(Playback, ATouchDuringThePopInStillLetsTheSyllablesGrow) {
  Lesson l;
  // At this moment the labels are still growing. The touch restarts the hops and must not leave a
  // label stuck at a size short of 0.8.
  l.at(0.5, [&] { l.h.tap(l.tile()); });
  EXPECT_EQ(l.logCount("after pos hijaiyah"), 1u);
  l.h.waitUntil(3);
  for (auto* label : l.labels()) EXPECT_FLOAT_EQ(label->scale(), 0.8f);
}

// --- Back, once accepted, always leaves -----------------------------------------------------

struct TouchAfterBack {
  const char* name;
  bool backByKey;
  std::function<void(Lesson&)> touch;  // 0.1 s after Back, within the 0.35 s wait
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TouchAfterBack& c, std::ostream* out) {
  *out << c.name;
}

class LessonBack : public testing::TestWithParam<TouchAfterBack> {};

TEST_P(LessonBack, LeavesForChapterSelectionOnceWhateverIsTouchedInItsWait) {
  Lesson l;
  l.at(2.0, [&] {
    if (GetParam().backByKey)
      l.h.key(engine::kKeyBack);
    else
      l.h.tap(l.h.showing("stage/b_back.png"));
  });
  // Back was accepted at 2.0 and the scene changes at 2.35, so this touch falls in between and has
  // to be ignored.
  l.at(2.1, [&] { GetParam().touch(l); });
  EXPECT_EQ(l.shownSyllable(), syllableName(0, 0, 1));
  // Looks only as far as the frame before the scene changes. The one click is Back's own, for the
  // key as well as the button; an accepted arrow would add a second.
  EXPECT_THAT(l.effects(2.0, 2.35 - kFrame), ElementsAre("2.000 " + kClick));
  EXPECT_EQ(l.logCount("old index sub: 0"), 0u);
  // Waits well past the change, so a second departure would show as a further line below.
  l.h.waitUntil(6.0);
  EXPECT_THAT(l.h.lines("scene"), ElementsAre("0.000 Learn1", "2.350 StageLearn"));
}

// The last argument turns each case's name into part of the test's name, so the names have to be
// unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    TouchesInTheWait, LessonBack,
    testing::Values(
        TouchAfterBack{"BackThenArrow", false, [](Lesson& l) { l.h.tap(l.arrow(true)); }},
        TouchAfterBack{"BackThenAutomatic", false, [](Lesson& l) { l.h.tap(l.automaticButton()); }},
        TouchAfterBack{"BackKeyThenStrip", true, [](Lesson& l) { l.h.tap(l.itemButton(3)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- What was scheduled for an item ends when the item changes --------------------------------

struct ItemChange {
  const char* name;
  // Played in the order listed on one lesson, so the times have to rise.
  std::vector<std::pair<double, std::function<void(Lesson&)>>> touches;
  // Both how long the lesson runs and the end of the effects compared.
  double until;
  std::vector<std::string> heard;  // every effect up to `until`, as "TIME FILE"
};

void PrintTo(const ItemChange& c, std::ostream* out) {
  *out << c.name;
}

// Automatic mode switched on at 2.0 s: item 0 starts again on the next frame, item 1 8.3 s on.
constexpr double kStep = 2.0 + kFrame;

const ItemChange kItemChanges[] = {
    {"TileTouchLateInAnAutomaticItem",
     {{2.0, [](Lesson& l) { l.h.tap(l.automaticButton()); }},
      {kStep + 7.0, [](Lesson& l) { l.h.tap(l.tile()); }}},
     // Item 0 is read again whole from the touch; item 1 follows a whole step later.
     kStep + 7.0 + 2 * 8.3,
     {heard(1.5, 0, 0, 1), heard(kStep + 1.5, 0, 0, 1), heard(kStep + 3.0, 0, 0, 2),
      heard(kStep + 4.5, 0, 0, 3), heard(kStep + 5.5, 0, 0, 0), heard(kStep + 7.0 + 1.5, 0, 0, 1),
      heard(kStep + 7.0 + 3.0, 0, 0, 2), heard(kStep + 7.0 + 4.5, 0, 0, 3),
      heard(kStep + 7.0 + 5.5, 0, 0, 0), heard(kStep + 7.0 + 8.3 + 1.5, 0, 1, 1),
      heard(kStep + 7.0 + 8.3 + 3.0, 0, 1, 2), heard(kStep + 7.0 + 8.3 + 4.5, 0, 1, 3),
      heard(kStep + 7.0 + 8.3 + 5.5, 0, 1, 0)}},
    {"ArrowDuringTheSyllables",
     {{3.5, [](Lesson& l) { l.h.tap(l.arrow(true)); }}},
     12.0,
     {heard(1.5, 0, 0, 1), heard(3.0, 0, 0, 2), "3.500 " + kClick, heard(5.0, 0, 1, 1),
      heard(6.5, 0, 1, 2), heard(8.0, 0, 1, 3), heard(9.0, 0, 1, 0)}},
};

class LessonItemChange : public testing::TestWithParam<ItemChange> {};

TEST_P(LessonItemChange, EachItemIsReadSyllableBySyllableThenWholeOnceInOrder) {
  Lesson l;
  for (const auto& [time, touch] : GetParam().touches) l.at(time, [&] { touch(l); });
  l.h.waitUntil(GetParam().until);
  // Compared from time 0, so the syllable spoken before the first touch belongs in the expected
  // list too.
  EXPECT_THAT(l.effects(0, GetParam().until), testing::ElementsAreArray(GetParam().heard));
}

INSTANTIATE_TEST_SUITE_P(Touches, LessonItemChange, testing::ValuesIn(kItemChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Turns the history's entries into short text: the item, " auto" if it came by itself, then the
// page. A mismatch is then readable in the test's output.
std::vector<std::string> itemsHeard(LessonHarness& h) {
  std::vector<std::string> items;
  const auto heard = h.director().history().lessonItems(engine::kFirstChild).value();
  for (const auto& item : heard)
    items.push_back(item.item + (item.automatic ? " auto" : "") + " page " +
                    std::to_string(item.page));
  return items;
}

}  // namespace

TEST(Playback, AnItemReadOutWholeIsHeardAndTheLessonsTimeIsTheDaysPractice) {
  Lesson l({6, 6, 6, 6}, 2);
  l.h.waitUntil(5.4);
  EXPECT_TRUE(itemsHeard(l.h).empty());  // its syllables only, so far
  l.h.waitUntil(5.6);
  const std::string first =
      syllableName(2, 0, 1) + "," + syllableName(2, 0, 2) + "," + syllableName(2, 0, 3);
  EXPECT_THAT(itemsHeard(l.h), ElementsAre(first + " page 2"));
  // In automatic mode the items come by themselves, and say so.
  l.h.tap(l.automaticButton());
  l.h.waitUntil(5.6 + 5.6);
  EXPECT_THAT(itemsHeard(l.h), ElementsAre(first + " page 2", first + " auto page 2"));
  EXPECT_TRUE(l.h.director().history().practice(engine::kFirstChild).value().empty());
  l.h.director().replaceScene(lessonScene(l.h.director(), 0, 3));
  l.h.wait(0.1);
  const auto days = l.h.director().history().practice(engine::kFirstChild).value();
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0].activity, engine::Activity::Lesson);
  EXPECT_EQ(days[0].day, practice::today());
  // Opened with no touch, the lesson counts from the touch on the automatic button on.
  EXPECT_NEAR(days[0].seconds, 5.6, 0.05);
}

namespace {

TEST(Playback, AutomaticModeIsPracticeWhileItReadsAndTheMinuteAfterItIsSwitchedOff) {
  Lesson l({6, 6, 6, 6}, 2);
  l.h.waitUntil(5.6);
  l.h.tap(l.automaticButton());
  l.h.waitUntil(5.6 + 180);
  l.h.tap(l.automaticButton());
  l.h.waitUntil(5.6 + 360);
  l.h.director().replaceScene(lessonScene(l.h.director(), 0, 3));
  l.h.wait(0.1);
  const auto days = l.h.director().history().practice(engine::kFirstChild).value();
  ASSERT_EQ(days.size(), 1u);
  EXPECT_NEAR(days[0].seconds, 180 + 60, 0.05);
}

}  // namespace
