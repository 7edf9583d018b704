// The progress report: the counters its boxes show, where its pieces sit, a count too wide
// for its plate, and the way back to the settings page.
#include "learning/laporan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sdl/software_frame.h"
#include "engine/sprite.h"
#include "learning/mastery.h"
#include "learning/practice_days.h"
#include "play/game_registry.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_support::AppHarness;

template <class T>
void collect(engine::Node& node, std::vector<T*>& found) {
  if (auto* t = dynamic_cast<T*>(&node)) found.push_back(t);
  for (const auto& child : node.children()) collect(*child, found);
}

// Every node of type T in the running scene, in drawing order.
template <class T>
std::vector<T*> allOf(AppHarness& h) {
  std::vector<T*> found;
  collect(*h.director().runningScene(), found);
  return found;
}

// The counts on the counters page's plates, in drawing order.
std::vector<std::string> countsShown(AppHarness& h) {
  std::vector<std::string> texts;
  for (const engine::Label* label : allOf<engine::Label>(h))
    if (label->parent()->currentPicture() == "menu/setting/box-title.png")
      texts.push_back(label->string());
  return texts;
}

Laporan& report(AppHarness& h) {
  return *allOf<Laporan>(h).at(0);
}

TEST(ProgressReport, BoxesShowTheStoredCountersVolumesFirst) {
  AppHarness fresh;
  fresh.start(Laporan::createScene(fresh.director()));
  const auto counters = Laporan::counterKeys();
  // The volumes' counters, then the games' from the first.
  const std::vector<std::string> known{"belajar1", "belajar2", "belajar3", "belajar4",
                                       "belajar5", "belajar6", "belajar7", "bermain1",
                                       "bermain2", "bermain3", "bermain4"};
  ASSERT_GE(counters.size(), known.size());
  EXPECT_EQ(std::vector<std::string>(counters.begin(), counters.begin() + 11), known);
  EXPECT_THAT(countsShown(fresh), ElementsAreArray(std::vector<std::string>(counters.size(), "0")));

  AppHarness h;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < counters.size(); ++i) {
    // Distinct values, one of them as wide as four digits.
    const int value = i == 3 ? 1234 : 10 * static_cast<int>(i) + 1;
    h.store.setInt(counters[i], value);
    expected.push_back(std::to_string(value));
  }
  h.start(Laporan::createScene(h.director()));
  EXPECT_THAT(countsShown(h), ElementsAreArray(expected));
  // Read once, when built.
  h.store.setInt("bermain2", 99);
  h.wait(1.0);
  EXPECT_EQ(countsShown(h).at(8), expected.at(8));
}

TEST(ProgressReport, LessonPagesOpenedShowInTheFirstVolumesBox) {
  AppHarness h;
  h.store.setInt("bermain2", 3);
  h.start(lessonScene(h.director(), 0));
  h.wait(1.0);
  h.director().replaceScene(lessonScene(h.director(), 1));
  h.wait(1.0);
  h.director().replaceScene(Laporan::createScene(h.director()));
  const auto shown = countsShown(h);
  EXPECT_EQ(shown.at(0), "2");
  EXPECT_EQ(shown.at(1), "0");
  EXPECT_EQ(shown.at(8), "3");
}

class ProgressReportLayout : public testing::TestWithParam<engine::Size> {};

TEST_P(ProgressReportLayout, PanelRowsAndBoxesSitWhereTheyBelong) {
  AppHarness h(GetParam());
  h.start(Laporan::createScene(h.director()));
  const engine::Size visible = h.director().visibleSize();
  const engine::Vec2 m = (visible - kDesignSize) * 0.5f;

  const engine::Sprite* panel = nullptr;
  for (auto* sprite : allOf<engine::Sprite>(h))
    if (sprite->currentPicture() == "menu/setting/white.png") panel = sprite;
  ASSERT_NE(panel, nullptr);
  // Taller than 4:3, the panel stops with its top edge at the top of the screen.
  const float highest = visible.height - panel->contentSize().height / 2;
  EXPECT_EQ(panel->position(),
            (engine::Vec2{m.x + 669, std::min(m.y + visible.height - 359, highest)}));
  EXPECT_EQ(m.y + visible.height - 359 > highest, GetParam().height == 1024);
  const engine::Rect onScreen = panel->boundingBox();
  EXPECT_GE(onScreen.origin.x, 0);
  EXPECT_GE(onScreen.origin.y, 0);
  EXPECT_LE(onScreen.origin.x + onScreen.size.width, visible.width);
  EXPECT_LE(onScreen.origin.y + onScreen.size.height, visible.height);

  const float middle = panel->contentSize().width / 2;
  struct Row {
    engine::Size size;
    float y, margin, plateY;
    std::size_t boxes;
  };
  // A box for each game of the registry, 230 wide at 0.8, 16 apart: the row is as wide as they
  // are.
  const std::size_t n = games().size();
  const Row rows[] = {{{920, 185}, 340, 8, 32, 7},
                      {{static_cast<float>(n * 184 + (n - 1) * 16), 160}, 105, 16, 30, n}};
  const auto lists = allOf<engine::ListView>(h);
  ASSERT_EQ(lists.size(), 2u);
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(r == 0 ? "volume row" : "game row");
    const engine::ListView& list = *lists[r];
    EXPECT_EQ(list.parent(), panel);
    EXPECT_EQ(list.position(), (engine::Vec2{middle, rows[r].y}));
    EXPECT_EQ(list.contentSize(), rows[r].size);
    EXPECT_EQ(list.anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(list.isBounceEnabled());
    ASSERT_EQ(list.items().size(), rows[r].boxes);
    const engine::Node& first = *list.items()[0];
    const float boxWidth = first.boundingBox().size.width;
    EXPECT_EQ(list.items()[1]->position().x - first.position().x, boxWidth + rows[r].margin);
    // Every box of the row shows whole, inside the row, the panel and the screen: nothing
    // hides beyond an edge waiting to be scrolled to.
    EXPECT_LE(list.innerContainer().contentSize().width, rows[r].size.width);
    for (const auto& item : list.items()) {
      const engine::Size s = item->contentSize();
      const engine::Vec2 low = item->convertToWorldSpace({0, 0});
      const engine::Vec2 high = item->convertToWorldSpace({s.width, s.height});
      EXPECT_GE(low.x, onScreen.origin.x);
      EXPECT_GE(low.y, onScreen.origin.y);
      EXPECT_LE(high.x, onScreen.origin.x + onScreen.size.width);
      EXPECT_LE(high.y, onScreen.origin.y + onScreen.size.height);
    }
    std::vector<engine::Sprite*> plates;
    for (const auto& piece : first.children())
      if (piece->currentPicture() == "menu/setting/box-title.png")
        plates.push_back(static_cast<engine::Sprite*>(piece.get()));
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0]->position(), (engine::Vec2{first.contentSize().width / 2, rows[r].plateY}));
  }
  const engine::Node& volume = *lists[0]->items()[0]->children().at(0);
  EXPECT_EQ(volume.currentPicture(), "stage/belajar1.png");
  EXPECT_EQ(volume.position(), (engine::Vec2{62, 120}));
  EXPECT_FLOAT_EQ(volume.scale(), 0.56f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressReportLayout,
                         testing::Values(engine::Size{1280, 768}, engine::Size{1024, 768},
                                         engine::Size{2400, 1080}, engine::Size{1280, 1024}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST(ProgressReport, BackButtonGrowsInAtTheTopLeft) {
  AppHarness h;
  h.start(Laporan::createScene(h.director()));
  const auto buttons = allOf<engine::Button>(h);
  const engine::Button* back = nullptr;
  for (const auto* button : buttons)
    if (button->currentPicture() == "stage/b_back.png") back = button;
  ASSERT_NE(back, nullptr);
  const engine::Size size = back->contentSize();
  EXPECT_EQ(back->position(), (engine::Vec2{size.width / 2 + 5, 768 - size.height / 2 - 5}));
  EXPECT_EQ(back->scale(), 0);
  h.wait(0.2);
  EXPECT_NEAR(back->scale(), 0.5f, 0.05f);
  h.wait(0.2);
  EXPECT_EQ(back->scale(), 1);
}

TEST(ProgressReport, RowsScrollSidewaysFromABoxAndSpringBack) {
  AppHarness h;
  h.start(Laporan::createScene(h.director()));
  const auto lists = allOf<engine::ListView>(h);
  ASSERT_EQ(lists.size(), 2u);
  for (engine::ListView* row : lists) {
    const engine::Node& box = *row->items().at(1);
    const engine::Size b = box.contentSize();
    const engine::Vec2 start = box.convertToWorldSpace({b.width / 2, b.height / 2});
    // Dragged right from the left end: the row follows, then bounces back to its end.
    h.director().touchBegan(start);
    for (int step = 1; step <= 6; ++step) {
      h.wait(1.0 / 60);
      h.director().touchMoved(start + engine::Vec2{20.0f * step, 0});
    }
    EXPECT_GT(row->innerContainer().position().x, 10);
    h.director().touchEnded(start + engine::Vec2{120, 0});
    h.wait(1.0);
    EXPECT_NEAR(row->innerContainer().position().x, 0, 0.5f);
    EXPECT_TRUE(h.lines("scene").size() == 1 && h.lines("effect").empty());
  }
}

// Draws the report once, as the screen would, so that every count is measured.
struct DrawnReport {
  explicit DrawnReport(AppHarness& h) : frame({1280, 768}, h.runner.assets(), h.runner.events()) {
    h.start(Laporan::createScene(h.director()));
    frame.draw(h.director());
  }
  engine::sdl::SoftwareFrame frame;
};

TEST(ProgressReport, CountsFitTheirPlatesAndShortOnesKeepTheirSize) {
  AppHarness h;
  h.store.setInt("belajar1", 1234);
  h.store.setInt("bermain1", 1234567);
  h.store.setInt("bermain4", -2147483647 - 1);
  DrawnReport drawn(h);
  ASSERT_TRUE(drawn.frame.valid());

  int fitted = 0, natural = 0;
  for (const engine::Label* label : allOf<engine::Label>(h)) {
    SCOPED_TRACE(label->string());
    const engine::Size plate = label->parent()->contentSize();
    const engine::Size own = drawn.frame.renderer().measureText(label->string(), label->style());
    const engine::Rect ink = label->inkAroundPosition(drawn.frame.renderer());
    // The digits' ink stays on the plate, with room to spare at its rounded ends.
    EXPECT_LE(ink.size.width, plate.width * 0.8f + 0.5f);
    EXPECT_GE(ink.origin.x, -plate.width / 2);
    EXPECT_LE(ink.size.height, plate.height + 0.5f);
    if (label->contentSize() == own)
      ++natural;
    else
      ++fitted;
  }
  EXPECT_GE(fitted, 2);  // the seven digits and the lowest integer at least
  EXPECT_GE(natural, 8);
}

TEST(ProgressReport, BackLeavesForTheSettingsPageOnceAtOnceAndSilently) {
  AppHarness h;
  // Held here, so that the report outlives its place on the screen.
  const engine::ScenePtr reportScene = Laporan::createScene(h.director());
  h.start(reportScene);
  Laporan& laporan = report(h);
  h.wait(1.0);
  h.tap("stage/b_back.png");
  // A second touch on the report's button, whose scene is already on its way out.
  laporan.backClicked();
  h.wait(0.5);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan", "1.000 Setting"));
  EXPECT_THAT(h.lines("transition"), ElementsAre("0.000 none 0.000", "1.000 none 0.000"));
  EXPECT_TRUE(h.lines("effect").empty());
}

TEST(ProgressReport, TheBackKeyLeavesForTheSettingsPageLikeTheButtonAndBackspaceDoesNot) {
  AppHarness h;
  h.start(Laporan::createScene(h.director()));
  h.wait(0.5);
  h.runner.key(engine::kKeyBackspace);
  h.wait(0.5);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan"));
  h.runner.key(engine::kKeyBack);
  h.wait(1.0);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan", "1.000 Setting"));
  EXPECT_THAT(h.lines("transition"), ElementsAre("0.000 none 0.000", "1.000 none 0.000"));
  EXPECT_TRUE(h.lines("effect").empty());
}

}  // namespace

// --- The letters page -------------------------------------------------------------------------

namespace {

engine::AnswerRecord answerOf(const std::string& asked, const std::string& chosen) {
  engine::AnswerRecord a;
  a.game = 1;
  a.asked = asked;
  a.chosen = chosen;
  a.right = asked == chosen;
  return a;
}

engine::Button& cell(AppHarness& h, const std::string& letter) {
  for (auto* button : allOf<engine::Button>(h))
    if (button->name() == "huruf_" + letter) return *button;
  throw std::runtime_error("no cell huruf_" + letter);
}

std::vector<std::string> textsUnder(engine::Node& node) {
  std::vector<engine::Label*> labels;
  collect(node, labels);
  std::vector<std::string> texts;
  for (const auto* label : labels) texts.push_back(label->string());
  return texts;
}

// A harness whose history holds: "ba" known, "tsa" learning and taken for "ta" twice.
void fillHistory(AppHarness& h) {
  auto& history = h.director().history();
  for (int i = 0; i < 4; ++i) history.recordAnswer(answerOf("ba,a,ba", "ba,a,ba"));
  for (const auto& chosen : {"ta,ta,ta", "ta,ta,ta", "tsa,tsa,tsa"})
    history.recordAnswer(answerOf("tsa,tsa,tsa", chosen));
  history.recordGameResult({0, 2, 80, 2, 1});
  history.recordGameResult({0, 2, 10, 1, 1});
  history.addPractice({practice::today(), engine::Activity::Game, 600, 1},
                      engine::wallClockMilliseconds());
}

}  // namespace

TEST(ProgressReport, LettersPageShowsEveryLetterRightToLeftColouredByWhatTheChildKnows) {
  for (const engine::Size size :
       {engine::Size{1280, 768}, engine::Size{1024, 768}, engine::Size{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.width)));
    AppHarness h(size);
    fillHistory(h);
    h.start(Laporan::createScene(h.director()));
    h.wait(0.5);
    EXPECT_FALSE(h.touchable("huruf_a"));  // behind the button, on the page not shown
    h.tap("laporan_huruf");
    for (const auto& letter : mastery::kLetters)
      EXPECT_TRUE(h.touchable(std::string("huruf_") + letter.name)) << letter.name;
    EXPECT_FALSE(h.touchable("laporan_huruf"));
    // Read right to left in rows of seven, in the book's order.
    for (std::size_t i = 1; i < mastery::kLetterCount; ++i) {
      const auto before = cell(h, mastery::kLetters[i - 1].name).convertToWorldSpace({0, 0});
      const auto here = cell(h, mastery::kLetters[i].name).convertToWorldSpace({0, 0});
      if (i % 7 == 0)
        EXPECT_LT(here.y, before.y);
      else
        EXPECT_LT(here.x, before.x);
    }
    const auto ba = cell(h, "ba").color(), tsa = cell(h, "tsa").color(), ya = cell(h, "ya").color();
    EXPECT_NE(ba, tsa);
    EXPECT_NE(tsa, ya);
    EXPECT_NE(ba, ya);
    EXPECT_EQ(cell(h, "a").color(), ba);   // also known: asked in every "ba,a,ba"
    EXPECT_EQ(cell(h, "ha").color(), ya);  // new, as every letter never asked
  }
}

TEST(ProgressReport, ACellSaysItsSyllable) {
  AppHarness h;
  h.start(Laporan::createScene(h.director()));
  h.tap("laporan_huruf");
  for (const auto& letter : mastery::kLetters) {
    const double at = h.now();
    h.tap(std::string("huruf_") + letter.name);
    EXPECT_EQ(h.effects(at).back().substr(6), std::string("sound/juz1/") + letter.name + ".mp3");
    h.wait(0.1);
  }
  // Every syllable is among the assets.
  for (const auto& line : h.lines("log")) EXPECT_EQ(line.find("missing"), std::string::npos);
}

TEST(ProgressReport, LettersPageNamesThePairsMixedUpThePracticeAndTheBestStars) {
  AppHarness h;
  fillHistory(h);
  h.start(Laporan::createScene(h.director()));
  const auto texts = textsUnder(h.scene());
  auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("Sering tertukar:"));
  EXPECT_TRUE(has("tsa / ta, 6 kali"));  // two answers, three places each
  EXPECT_TRUE(has("\u062B"));            // tsa, asked
  EXPECT_TRUE(has("\u062A"));            // ta, chosen
  EXPECT_TRUE(has("10"));                // ten minutes today, over the tallest bar
  for (const auto& legend : {"Belum", "Sedang belajar", "Sudah hafal"})
    EXPECT_TRUE(has(legend)) << legend;
  // The second game's best is two stars; no other game has any.
  int gold = 0;
  for (auto* sprite : allOf<engine::Sprite>(h)) gold += sprite->currentPicture() == "win/star2.png";
  EXPECT_EQ(gold, 2);
}

TEST(ProgressReport, HapusRiwayatAsksFirstThenForgetsTheHistoryAndKeepsTheSettings) {
  AppHarness h;
  fillHistory(h);
  h.store.setInt("bermain2", 5);
  h.start(Laporan::createScene(h.director()));
  h.wait(0.5);
  h.tap("laporan_huruf");
  h.tap("hapus_riwayat");
  // While it asks, nothing else on the page can be touched.
  EXPECT_TRUE(h.touchable("hapus_ya"));
  EXPECT_FALSE(h.touchable("huruf_ba"));
  EXPECT_FALSE(h.touchable("stage/b_back.png"));
  h.tap("hapus_batal");
  EXPECT_FALSE(h.touchable("hapus_ya"));
  EXPECT_TRUE(h.touchable("huruf_ba"));
  EXPECT_EQ(h.director().history().answers(1).value().size(), 7u);

  h.tap("hapus_riwayat");
  h.tap("hapus_ya");
  EXPECT_TRUE(h.director().history().answers(1).value().empty());
  EXPECT_TRUE(h.director().history().practice(1).value().empty());
  EXPECT_TRUE(h.director().history().gameResults(1).value().empty());
  EXPECT_EQ(h.store.getInt("bermain2"), 5);
  // The page shows what is left: every letter new again, still on the letters page.
  EXPECT_TRUE(h.touchable("huruf_ba"));
  EXPECT_EQ(cell(h, "ba").color(), cell(h, "ya").color());
  EXPECT_TRUE(h.touchable("stage/b_back.png"));
  h.tap("laporan_angka");
  EXPECT_TRUE(h.touchable("laporan_huruf"));
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan"));
}
