// The progress report: the counters its boxes show, where its pieces sit, a count too wide
// for its plate, and the way back to the settings page.
#include "learning/laporan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/plist.h"
#include "engine/scroll_view.h"
#include "engine/sdl/software_frame.h"
#include "engine/sprite.h"
#include "learning/mastery.h"
#include "learning/practice_days.h"
#include "learning/volume_readings.h"
#include "play/game_registry.h"
#include "shell/app_settings.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"
#include "tests/support/volume_catalogue.h"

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

// The harness's catalogue made one of three volumes, each later reading voiced.
void useThreeVolumes(AppHarness& h) {
  std::ifstream shipped(std::string(HIJAIYAH_ASSET_DIR) + "/data.plist");
  std::stringstream text;
  text << shipped.rdbuf();
  h.files.text("data.plist", testing_support::threeVolumeCatalogue(text.str()));
  const auto& later = testing_support::laterFixtureVolumes();
  for (std::size_t v = 0; v < later.size(); ++v)
    for (const auto& voice : testing_support::fixtureVoices(later[v]))
      h.files.sound("sound/juz" + std::to_string(v + 2) + "/" + voice + ".mp3", 20);
}

constexpr int kFixtureVolumes = 3;

int shippedVolumes() {
  return catalogue::volumeCount(
      engine::readPlistFile(std::string(HIJAIYAH_ASSET_DIR) + "/data.plist"));
}

TEST(ProgressReport, BoxesShowTheStoredCountersOfTheVolumesThereAreFirst) {
  // The volumes' counters, then the games' from the first.
  EXPECT_EQ(Laporan::counterKeys(3),
            (std::vector<std::string>{"belajar1", "belajar2", "belajar3", "bermain1", "bermain2",
                                      "bermain3", "bermain4"}));
  for (const int volumes : {shippedVolumes(), kFixtureVolumes}) {
    SCOPED_TRACE(std::to_string(volumes) + " volumes");
    const auto counters = Laporan::counterKeys(volumes);
    AppHarness fresh;
    if (volumes != shippedVolumes()) useThreeVolumes(fresh);
    fresh.start(Laporan::createScene(fresh.director()));
    EXPECT_THAT(countsShown(fresh),
                ElementsAreArray(std::vector<std::string>(counters.size(), "0")));

    AppHarness h;
    if (volumes != shippedVolumes()) useThreeVolumes(h);
    // A volume the catalogue lacks is not shown, whatever its counter holds.
    h.store.setInt("belajar" + std::to_string(volumes + 1), 555);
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
    const std::size_t secondGame = static_cast<std::size_t>(volumes) + 1;
    h.store.setInt(counters.at(secondGame), 99);
    h.wait(1.0);
    EXPECT_EQ(countsShown(h).at(secondGame), expected.at(secondGame));
  }
}

TEST(ProgressReport, LessonPagesOpenedShowInTheFirstVolumesBox) {
  AppHarness h;
  h.store.setInt("bermain2", 3);
  h.start(lessonScene(h.director(), 0, 0));
  h.wait(1.0);
  h.director().replaceScene(lessonScene(h.director(), 0, 1));
  h.wait(1.0);
  h.director().replaceScene(Laporan::createScene(h.director()));
  const auto shown = countsShown(h);
  EXPECT_EQ(shown.at(0), "2");
  EXPECT_EQ(shown.at(static_cast<std::size_t>(shippedVolumes()) + 1), "3");
}

class ProgressReportLayout : public testing::TestWithParam<engine::Size> {};

// A node's rectangle on the screen, its transform and its parents' included.
engine::Rect onScreen(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  const engine::Vec2 low = node.convertToWorldSpace({0, 0});
  const engine::Vec2 high = node.convertToWorldSpace({s.width, s.height});
  return {low, {high.x - low.x, high.y - low.y}};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
         inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack &&
         inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
         a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// What a parent needs of the counters page, whatever the number of games: the panel and its
// page button on the screen, the two in the middle of its height; every box whole inside the
// panel and its row, none over another, in the order of the volumes and of the games.
TEST_P(ProgressReportLayout, EveryBoxShowsWholeInsideThePanelInOrderAndApart) {
  AppHarness h(GetParam());
  useThreeVolumes(h);
  h.start(Laporan::createScene(h.director()));
  h.wait(0.5);
  const engine::Size visible = h.director().visibleSize();
  const engine::Rect screen{{0, 0}, visible};

  const engine::Sprite* panel = nullptr;
  for (auto* sprite : allOf<engine::Sprite>(h))
    if (sprite->currentPicture() == "menu/setting/white.png") panel = sprite;
  ASSERT_NE(panel, nullptr);
  const engine::Rect box = onScreen(*panel);
  EXPECT_TRUE(inside(box, screen));
  const engine::Rect button = onScreen(h.showing("menu/setting/b_huruf.png"));
  EXPECT_TRUE(inside(button, screen));
  EXPECT_LT(button.origin.y + button.size.height, box.origin.y);
  // As much room above the panel as under its button, unless the screen is too low for the
  // panel's top to keep that distance.
  const float above = visible.height - (box.origin.y + box.size.height);
  const float below = button.origin.y;
  if (above > 0.5f) {
    EXPECT_NEAR(above, below, 1.0f);
  }

  const auto lists = allOf<engine::ListView>(h);
  ASSERT_EQ(lists.size(), 2u);
  const std::size_t counts[] = {kFixtureVolumes, games().size()};
  std::vector<engine::Rect> every;
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(r == 0 ? "volume row" : "game row");
    const engine::ListView& list = *lists[r];
    EXPECT_EQ(list.parent(), panel);
    EXPECT_TRUE(list.isBounceEnabled());
    ASSERT_EQ(list.items().size(), counts[r]);
    // Every box shows whole, inside the row, the panel and the screen: nothing hides beyond
    // an edge waiting to be scrolled to.
    EXPECT_LE(list.innerContainer().contentSize().width, list.contentSize().width + 0.01f);
    const engine::Rect row = onScreen(list);
    for (std::size_t i = 0; i < list.items().size(); ++i) {
      const engine::Node& item = *list.items()[i];
      SCOPED_TRACE("box " + std::to_string(i + 1));
      const engine::Rect here = onScreen(item);
      EXPECT_TRUE(inside(here, row));
      EXPECT_TRUE(inside(here, box));
      // Left to right in order, each clear of the one before.
      if (i > 0) {
        const engine::Rect before = onScreen(*list.items()[i - 1]);
        EXPECT_GE(here.origin.x, before.origin.x + before.size.width);
      }
      // What the box is: its volume's picture or its game's, and the plate with its count.
      const std::string picture =
          r == 0 ? "stage/belajar" + std::to_string(i + 1) + ".png" : games()[i].box.picture;
      bool pictured = false, plated = false;
      std::vector<const engine::Node*> pieces{&item};
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        for (const auto& child : pieces[k]->children()) pieces.push_back(child.get());
        pictured |= pieces[k]->currentPicture() == picture;
        if (pieces[k]->currentPicture() == "menu/setting/box-title.png") {
          plated = true;
          EXPECT_TRUE(inside(onScreen(*pieces[k]), here));
        }
      }
      EXPECT_TRUE(pictured) << picture;
      EXPECT_TRUE(plated);
      for (const auto& other : every) EXPECT_FALSE(overlap(here, other));
      every.push_back(here);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressReportLayout,
                         testing::Values(engine::Size{1280, 768}, engine::Size{1024, 768},
                                         engine::Size{2400, 1080}, engine::Size{1280, 1024}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// A parent whose browser may clear the page's storage is told so once, with the way to keep a
// copy; where the store is a file or the browser promised to keep it, nothing is said.
TEST(ProgressReport, SaysTheBrowserMayClearTheProgressOnlyWhereItMay) {
  struct Case {
    const char* setting;  // nullptr: never set, as on the desktop
    std::size_t notes;
  };
  for (const Case& c : {Case{nullptr, 0}, Case{"0", 0}, Case{"1", 1}}) {
    AppHarness h;
    if (c.setting) h.runner.settings().set(settings::kStoreMayBeCleared, c.setting);
    h.start(Laporan::createScene(h.director()));
    h.wait(0.5);
    std::vector<const engine::Label*> notes;
    for (const engine::Label* label : allOf<engine::Label>(h))
      if (label->name() == "catatan_penyimpanan") notes.push_back(label);
    ASSERT_EQ(notes.size(), c.notes) << (c.setting ? c.setting : "unset");
    if (c.notes == 0) continue;
    EXPECT_NE(notes[0]->string().find("Unduh kemajuan"), std::string::npos);
    EXPECT_TRUE(notes[0]->isVisible());
    EXPECT_TRUE(h.touchable("menu/setting/b_huruf.png")) << "the note covers the page button";
  }
}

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
  useThreeVolumes(h);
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
  useThreeVolumes(h);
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
  // Every other count, the four digits at most excepted.
  EXPECT_GE(natural, static_cast<int>(Laporan::counterKeys(kFixtureVolumes).size()) - 3);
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
  EXPECT_TRUE(has("Tsa / Ta, 6 kali"));  // two answers, three places each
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

TEST(ProgressReport, APairTakenEitherWayIsCountedBothWaysUnderTheTeachersNames) {
  AppHarness h;
  auto& history = h.director().history();
  history.recordAnswer(answerOf("da,da,da", "dza,dza,dza"));  // three the one way
  history.recordAnswer(answerOf("dza,a,a", "da,a,a"));        // one the other
  history.recordAnswer(answerOf("ha,a,a", "ha2,a,a"));
  h.start(Laporan::createScene(h.director()));
  const auto texts = textsUnder(h.scene());
  auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("Dal / Dzal, 4 kali"));
  EXPECT_FALSE(has("Dzal / Dal, 1 kali"));
  // The throat ha and the light ha, told apart; no cell shows a voice's file name.
  EXPECT_TRUE(has("\u1E24a / Ha, 1 kali"));
  EXPECT_TRUE(has("Alif"));
  EXPECT_FALSE(has("ha2"));
}

TEST(ProgressReport, TheLettersOfAPairStandOnTheLineOfItsWords) {
  AppHarness h;
  h.director().history().recordAnswer(answerOf("da,a,a", "dza,a,a"));
  DrawnReport drawn(h);
  ASSERT_TRUE(drawn.frame.valid());
  engine::Renderer& renderer = drawn.frame.renderer();
  const engine::Label* words = nullptr;
  std::vector<const engine::Label*> letters;
  for (const engine::Label* label : allOf<engine::Label>(h)) {
    if (label->string().rfind("Dal / Dzal", 0) == 0) words = label;
    const bool inACell = label->parent()->currentPicture() == "menu/setting/huruf.png";
    if (!inACell && (label->string() == "\u062F" || label->string() == "\u0630"))
      letters.push_back(label);
  }
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(letters.size(), 2u);
  // Where "Dal" leaves the bottom of its ink: the words' baseline, none of its letters
  // reaching below it.
  const engine::Size box = renderer.measureText(words->string(), words->style());
  const float baseline = words->position().y - box.height * words->anchorPoint().y +
                         renderer.measureInk("Dal", words->style()).origin.y;
  for (const engine::Label* letter : letters) {
    SCOPED_TRACE(letter->string());
    const float bottom = letter->position().y + letter->inkAroundPosition(renderer).origin.y;
    EXPECT_NEAR(bottom, baseline, 1.5f);
  }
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

namespace {

engine::AnswerRecord answerOn(int volume, const std::string& asked, const std::string& chosen) {
  auto answer = answerOf(asked, chosen);
  answer.volume = volume;
  return answer;
}

std::vector<std::string> readingsOf(int volume) {
  std::vector<std::string> names;
  for (const auto& reading :
       testing_support::laterFixtureVolumes().at(static_cast<std::size_t>(volume - 2)).readings)
    names.emplace_back(reading.name);
  return names;
}

}  // namespace

TEST(ProgressReport, TheLettersPageSwitchesToAVolumesReadingsColouredByItsOwnAnswers) {
  struct Case {
    const char* name;
    int stored;  // jilid_terakhir; 0: never studied
    int opensOn;
  };
  const Case cases[] = {
      {"never studied", 0, 1},
      {"volume 3 studied last", 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    useThreeVolumes(h);
    if (c.stored) h.store.setInt("jilid_terakhir", c.stored);
    auto& history = h.director().history();
    // "baa" known on volume 2; "taa" taken for "tsaa" there; "ba" answered on volume 1 only.
    for (int i = 0; i < 4; ++i) history.recordAnswer(answerOn(2, "baa,baa,baa", "baa,baa,baa"));
    history.recordAnswer(answerOn(2, "taa,jaa,taa", "tsaa,jaa,taa"));
    for (int i = 0; i < 4; ++i) history.recordAnswer(answerOn(1, "ba,ba,ba", "ba,ba,ba"));
    h.start(Laporan::createScene(h.director()));
    h.wait(0.5);
    h.tap("laporan_huruf");
    const auto texts = textsUnder(h.scene());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        c.opensOn == 1 ? std::string("Huruf Iqro' 1")
                                       : "Bacaan Iqro' " + std::to_string(c.opensOn)),
              texts.end());
    for (int v = 1; v <= kFixtureVolumes; ++v)
      EXPECT_TRUE(h.touchable("laporan_jilid_" + std::to_string(v))) << v;

    h.tap("laporan_jilid_2");
    // Its readings right to left in its teaching order, each saying its own voice.
    const auto names = readingsOf(2);
    for (std::size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      ASSERT_TRUE(h.touchable("huruf_" + names[i]));
      if (i > 0 && i % 7 != 0) {
        EXPECT_LT(cell(h, names[i]).convertToWorldSpace({0, 0}).x,
                  cell(h, names[i - 1]).convertToWorldSpace({0, 0}).x);
      }
      const double at = h.now();
      h.tap("huruf_" + names[i]);
      EXPECT_EQ(h.effects(at).back().substr(6), "sound/juz2/" + names[i] + ".mp3");
      h.wait(0.1);
    }
    EXPECT_FALSE(h.touchable("huruf_a"));  // volume 1's letters are not on this page
    const auto baa = cell(h, "baa").color(), taa = cell(h, "taa").color();
    const auto jaa = cell(h, "jaa").color(), ba = cell(h, "ba").color();
    EXPECT_NE(baa, taa);  // known, learning
    EXPECT_EQ(taa, jaa);  // both learning: asked in the one wrong answer
    EXPECT_NE(ba, baa);   // new here: its answers were on volume 1
    EXPECT_NE(ba, taa);
    const auto after = textsUnder(h.scene());
    EXPECT_NE(std::find(after.begin(), after.end(), "Bacaan Iqro' 2"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "taa / tsaa, 1 kali"), after.end());
  }
}
