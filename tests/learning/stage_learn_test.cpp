// Chapter selection: the page grid and its boxes, the voices, a box touch and the way back.
#include "learning/stage_learn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "lesson_harness.h"
#include "shell/navigation.h"

namespace {

using namespace testing_support;
using namespace lesson_testing;
using namespace testing;

const std::string kBox = "belajar/box-sub.png";

engine::ScrollView& grid(LessonHarness& h) {
  return *allOfType<engine::ScrollView>(h.scene()).at(0);
}

// The page boxes in page order.
std::vector<engine::Button*> boxes(LessonHarness& h) {
  auto found = childrenOfType<engine::Button>(grid(h).innerContainer());
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->tag() < b->tag(); });
  return found;
}

std::vector<int> pagesOfSize(int n) {
  return std::vector<int>(static_cast<std::size_t>(n), 6);
}

TEST(ChapterSelection, PlacesTheBoxesRightToLeftTopRowFirst) {
  // Inner-container positions: x = mx + trunc(931 - (mx/4 + 261) c),
  // y = my + trunc(rows 190 - 87 - (my/4 + 190) r), all rows lifted when the lowest would
  // stand lower than at the design's height (103).
  struct Case {
    engine::Size frame;
    int pages;
    int box;
    engine::Vec2 position;
  };
  const Case cases[] = {
      {{1280, 768}, 5, 0, {931, 293}},
      {{1280, 768}, 5, 1, {670, 293}},
      {{1280, 768}, 5, 2, {409, 293}},
      {{1280, 768}, 5, 3, {148, 293}},
      {{1280, 768}, 5, 4, {931, 103}},        // alone at the right of the second row
      {{1366, 768}, 5, 1, {43 + 659, 293}},   // mx 43: 931 - 271.75 = 659.25
      {{1366, 768}, 5, 2, {43 + 387, 293}},   // 387.5
      {{1366, 768}, 5, 3, {43 + 115, 293}},   // 115.75
      {{1280, 1002}, 5, 4, {931, 117 + 73}},  // my 117: 293 - 219.25 = 73.75
      // -43.25 goes towards zero, not to -44; 117 - 43 = 74 would leave the lowest row
      // 29 short of the room it has at the design's height, so every row stands 29 higher.
      {{1280, 1002}, 21, 20, {931, 103}},
      {{1280, 1002}, 21, 0, {931, 29 + 117 + 6 * 190 - 87}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(sizeName(c.frame) + " box " + std::to_string(c.box));
    LessonHarness h(pagesOfSize(c.pages), c.frame);
    h.start(chapterSelectionScene(h.director(), 0));
    const auto all = boxes(h);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(c.pages));
    const engine::Vec2 p = all[static_cast<std::size_t>(c.box)]->position();
    EXPECT_FLOAT_EQ(p.x, c.position.x)
        << c.frame.width << "x" << c.frame.height << " box " << c.box;
    EXPECT_FLOAT_EQ(p.y, c.position.y)
        << c.frame.width << "x" << c.frame.height << " box " << c.box;
  }
}

TEST(ChapterSelection, TheGridScrollsVerticallyInTheMiddleOfTheDesignFrame) {
  struct Case {
    engine::Size frame;
    int pages;
    engine::Vec2 position;
    engine::Size view, inner;
  };
  const Case cases[] = {
      // Two rows ask for an inner height of 380; the view is taller, so the engine keeps 518.
      {{1280, 768}, 5, {640, 390}, {1073, 518}, {1073, 518}},
      {{1280, 768}, 33, {640, 390}, {1073, 518}, {1073, 9 * 190}},
      // Nine rows 214 apart: the lowest would stand at 7, and the grid grows by 96 for it.
      {{1024, 768}, 33, {640, 96 + 390}, {1073, 96 + 518}, {1073, 96 + 9 * 190 + 96}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(sizeName(c.frame) + ", " + std::to_string(c.pages) + " pages");
    LessonHarness h(pagesOfSize(c.pages), c.frame);
    h.start(chapterSelectionScene(h.director(), 0));
    auto& view = grid(h);
    EXPECT_EQ(view.direction(), engine::ScrollView::Direction::Vertical);
    EXPECT_TRUE(view.isBounceEnabled());
    EXPECT_EQ(view.anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(view.position(), c.position);
    EXPECT_EQ(view.contentSize(), c.view);
    EXPECT_EQ(view.innerContainer().contentSize(), c.inner);
  }
}

TEST(ChapterSelection, ScrolledToEitherEndTheFirstAndLastPagesShowWhole) {
  for (const engine::Size frame : {engine::Size{1280, 768}, engine::Size{1024, 768},
                                   engine::Size{2400, 1080}, engine::Size{1280, 1002}}) {
    SCOPED_TRACE(sizeName(frame));
    LessonHarness h(pagesOfSize(33), frame);
    h.start(chapterSelectionScene(h.director(), 0));
    auto& view = grid(h);
    const auto all = boxes(h);
    const engine::Size v = view.contentSize();
    const engine::Vec2 low = view.convertToWorldSpace({0, 0});
    const engine::Vec2 high = view.convertToWorldSpace({v.width, v.height});
    auto wholeInView = [&](const engine::Button& box) {
      const engine::Size b = box.contentSize();
      const engine::Vec2 bottom = box.convertToWorldSpace({0, 0});
      const engine::Vec2 top = box.convertToWorldSpace({b.width, b.height});
      return bottom.y >= low.y - 0.01f && top.y <= high.y + 0.01f;
    };
    for (const auto& [percent, first, last] :
         {std::tuple{0.0f, 0, 3}, std::tuple{100.0f, 32, 32}}) {
      view.scrollToPercentVertical(percent, 0);
      h.wait(0.1);
      for (int i = first; i <= last; ++i)
        EXPECT_TRUE(wholeInView(*all[static_cast<std::size_t>(i)]))
            << "page " << i + 1 << " scrolled to " << percent << "%";
    }
  }
}

TEST(ChapterSelection, OpensOnTheShippedCatalogueWithPageOneAtTheTopRight) {
  LessonHarness h(lesson_testing::shippedCatalogueText());
  h.start(chapterSelectionScene(h.director(), 0));
  h.wait(7);
  const auto all = boxes(h);
  ASSERT_EQ(all.size(), 33u);
  EXPECT_EQ(all[0]->position(), (engine::Vec2{931, 9 * 190 - 87}));
  EXPECT_EQ(all[32]->position(), (engine::Vec2{931, 103}));  // page 33 opens the ninth row
  EXPECT_EQ(all[31]->position(), (engine::Vec2{148, 293}));

  // Page 1 shows at the top right of the view: the grid is scrolled to its top.
  const engine::Vec2 first = onScreen(*all[0]);
  EXPECT_FLOAT_EQ(first.x, 103.5f + 931);
  EXPECT_FLOAT_EQ(first.y, 131 + 518 - 87);
  for (auto* box : all) EXPECT_LE(onScreen(*box).y, first.y);

  const auto labels = childrenOfType<engine::Label>(*all[0]);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->string(), "1");
  EXPECT_EQ(childrenOfType<engine::Label>(*all[32])[0]->string(), "33");
  EXPECT_EQ(childrenOfType<engine::Sprite>(*all[0])[0]->currentPicture(),
            "belajar/huruf-alif-ba.png");

  h.runner.tap(first);
  EXPECT_THAT(h.lines("host"), Contains("7.000 trackLayar \"[BELAJAR] Bab 1\""));
}

TEST(ChapterSelection, BuildsTheBoxWithItsNumberAndBlackPicture) {
  LessonHarness h(pagesOfSize(5));
  h.start(chapterSelectionScene(h.director(), 0));
  auto& box = *boxes(h)[2];
  EXPECT_EQ(box.currentPicture(), kBox);
  EXPECT_EQ(box.tag(), 2);
  const auto labels = childrenOfType<engine::Label>(box);
  const auto pictures = childrenOfType<engine::Sprite>(box);
  ASSERT_EQ(labels.size(), 1u);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(labels[0]->string(), "3");
  EXPECT_EQ(labels[0]->style().fontFile, "fonts/PoetsenOne-Regular.otf");
  EXPECT_EQ(labels[0]->style().fontSize, 40);
  EXPECT_EQ(labels[0]->position(), (engine::Vec2{110, 170 - 22}));
  EXPECT_EQ(pictures[0]->currentPicture(), "belajar/page3.png");
  EXPECT_EQ(pictures[0]->color(), (engine::Color3B{0, 0, 0}));
  EXPECT_EQ(pictures[0]->position(), (engine::Vec2{110, 85 - 20}));
}

TEST(ChapterSelection, FadesTheBoxesInOneAfterAnother) {
  LessonHarness h(pagesOfSize(20));
  h.start(chapterSelectionScene(h.director(), 0));
  auto& last = *boxes(h)[19];
  const std::vector<engine::Node*> parts{&last, last.children()[0].get(), last.children()[1].get()};
  auto opacities = [&] {
    std::vector<int> o;
    for (auto* n : parts) o.push_back(n->opacity());
    return o;
  };
  h.waitUntil(3.8);
  EXPECT_THAT(opacities(), ElementsAre(0, 0, 0));
  EXPECT_EQ(boxes(h)[18]->opacity(), 255);
  h.wait(kFrame);
  for (int o : opacities()) EXPECT_GT(o, 0);
  for (int o : opacities()) EXPECT_LT(o, 255);
  h.waitUntil(4.0);
  EXPECT_THAT(opacities(), ElementsAre(255, 255, 255));
}

TEST(ChapterSelection, ShowsTheTitleAndPlaysTheVolumeThenItsOwnVoice) {
  LessonHarness h(pagesOfSize(5));
  h.start(chapterSelectionScene(h.director(), 0));
  EXPECT_EQ(bab, 0);
  EXPECT_THAT(h.lines("host"), ElementsAre("0.000 trackLayar \"[STAGE] Belajar\""));
  EXPECT_THAT(h.logLines(), Contains("0.000 jml sub juz: 5"));

  auto& panel = showing(h.scene(), "belajar/panelAtas.png");
  EXPECT_EQ(panel.anchorPoint(), (engine::Vec2{0.5f, 1.0f}));
  EXPECT_EQ(panel.position(), (engine::Vec2{640, 768 + 110 + 30}));
  const auto title = childrenOfType<engine::Label>(panel).at(0);
  EXPECT_EQ(title->string(), "Iqro' 1");
  EXPECT_EQ(title->style().fontSize, 50);
  EXPECT_EQ(title->position(), (engine::Vec2{200, 55 + 10}));
  EXPECT_EQ(showing(h.scene(), "stage/b_back.png").position(), (engine::Vec2{1225, 718}));
  EXPECT_EQ(showing(h.scene(), "menu/bg.png").position(), (engine::Vec2{640, 384}));

  h.wait(2);
  EXPECT_EQ(panel.position(), (engine::Vec2{640, 768}));
  EXPECT_THAT(h.lines("effect"),
              ElementsAre("0.000 sound/iqrojuz1.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0",
                          "1.500 sound/judul_pilih_belajar.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0"));
}

TEST(ChapterSelection, ABoxOpensItsLessonOnceWithAClickToTheRight) {
  LessonHarness h(pagesOfSize(6));
  h.start(chapterSelectionScene(h.director(), 0));
  h.wait(2);
  auto& stage = dynamic_cast<StageLearn&>(h.screen());
  auto all = boxes(h);
  h.tap(*all[4]);
  // A second touch before the fade ends, straight at the handler (the director takes no
  // touches while a transition runs).
  stage.clickButton(*all[5]);
  EXPECT_EQ(sub_bab, 4);
  EXPECT_THAT(h.lines("effect", 2),
              ElementsAre("2.000 " + kClick + " loop=0 pitch=1.0 pan=1.0 gain=1.0"));
  EXPECT_THAT(h.lines("scene", 2), ElementsAre("2.000 Learn1"));
  EXPECT_THAT(h.lines("transition", 2), ElementsAre("2.000 fade 0.500"));
  EXPECT_THAT(h.lines("host", 2), ElementsAre("2.000 trackLayar \"[BELAJAR] Bab 5\""));
}

// A box is there for the finger once it is half faded in: box i fades in from 0.2 i s to
// 0.2 i + 0.2 s, half way at 0.2 i + 0.1 s.
TEST(ChapterSelection, ABoxTakesTouchesOnlyOnceHalfFadedIn) {
  struct Case {
    int box;
    double touchAt;
    bool opens;
  };
  const Case cases[] = {{0, 0.0, false},  {0, 0.08, false}, {0, 0.12, true},
                        {3, 0.65, false}, {3, 0.75, true},  {5, 0.1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("box " + std::to_string(c.box) + " at " + stamp(c.touchAt));
    LessonHarness h(pagesOfSize(8));
    h.start(chapterSelectionScene(h.director(), 0));
    h.waitUntil(c.touchAt);
    h.tap(*boxes(h)[static_cast<std::size_t>(c.box)]);
    if (c.opens)
      EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 StageLearn", stamp(c.touchAt) + " Learn1"));
    else
      EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 StageLearn"));
    const auto clicks = h.lines("effect", c.touchAt);
    EXPECT_EQ(std::count_if(clicks.begin(), clicks.end(),
                            [](const std::string& e) { return e.find(kClick) != e.npos; }),
              c.opens ? 1 : 0);
  }
}

// The page's first syllable is heard alone: the prompt chapter selection is still saying is
// stopped as the page opens, and only the click follows until the syllable.
TEST(ChapterSelection, ALessonOpenedDuringThePromptSilencesIt) {
  LessonHarness h(pagesOfSize(6));
  h.start(chapterSelectionScene(h.director(), 0));
  h.waitUntil(1.6);  // the prompt began at 1.5
  h.tap(*boxes(h)[0]);
  EXPECT_THAT(h.logOf({"effect", "effects"}, 1.6),
              ElementsAre("1.600 effects stop-all",
                          "1.600 effect " + kClick + " loop=0 pitch=1.0 pan=1.0 gain=1.0"));
  h.waitUntil(3.1);
  const auto heard = h.effects(1.6);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], "3.100 " + lesson_testing::voice(syllableName(0, 0, 1)));
}

// The second tap of a double tap on a box lands on the lesson as it comes in; the page
// buttons there grow in and take no touch until half grown, so the child hears the page
// they picked.
TEST(ChapterSelection, TheSecondTapOfADoubleTapFindsNothingOnTheLesson) {
  struct Case {
    int page;
    const char* pageButton;
  };
  // Page 1's box lies over the next-page button, page 4's over the previous-page button.
  const Case cases[] = {{0, "belajar/btnNext.png"}, {3, "belajar/btnPrev.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page + 1));
    // The box is touched where the page button of the lesson will be: the page buttons only
    // grow where they stand.
    const engine::Vec2 point = [&] {
      LessonHarness probe(lesson_testing::shippedCatalogueText());
      probe.start(lessonScene(probe.director(), 0, c.page));
      return onScreen(showing(probe.scene(), c.pageButton));
    }();
    LessonHarness h(lesson_testing::shippedCatalogueText());
    h.start(chapterSelectionScene(h.director(), 0));
    h.waitUntil(7.0);
    h.runner.tap(point);
    ASSERT_THAT(h.lines("scene", 7.0), ElementsAre("7.000 Learn1"));
    engine::Node& button = showing(h.scene(), c.pageButton);
    // Every frame until the button is half grown, the finger comes down on the same spot.
    while (button.scale() < 0.5f && h.now() < 9.0) {
      h.runner.tap(point);
      h.wait(kFrame);
    }
    EXPECT_THAT(h.lines("scene", 7.0), ElementsAre("7.000 Learn1"));
    h.waitUntil(8.5);
    EXPECT_THAT(h.effects(8.5), ElementsAre(StartsWith("8.500 sound/juz1/")));
    // Grown, the button is there: the spot was on it all along.
    h.runner.tap(point);
    EXPECT_THAT(h.lines("scene", 8.5), ElementsAre("8.500 Learn1"));
  }
}

TEST(ChapterSelection, ABrokenPageStaysClosedAndAnotherBoxStillOpens) {
  LessonHarness h(std::vector<int>{6, 0, 6, 6});
  h.start(chapterSelectionScene(h.director(), 0));
  h.wait(2);
  h.tap(*boxes(h)[1]);
  EXPECT_THAT(h.lines("effect", 2),
              ElementsAre("2.000 " + kClick + " loop=0 pitch=1.0 pan=1.0 gain=1.0"));
  EXPECT_THAT(h.lines("scene", 2), IsEmpty());
  EXPECT_THAT(h.logLines(2), Contains(HasSubstr("lesson of page 2 refused: volume 1, page 2, "
                                                "variant 1: content has 0 items")));
  EXPECT_EQ(sub_bab, 0);
  h.wait(1);
  h.tap(*boxes(h)[2]);
  EXPECT_THAT(h.lines("scene", 3), ElementsAre("3.000 Learn1"));
  EXPECT_EQ(sub_bab, 2);
}

TEST(ChapterSelection, ABrokenCatalogueShowsAnEmptyGridAndTheWayBack) {
  struct Case {
    std::string catalogue;
    std::string reason;
  };
  const Case cases[] = {
      {"<plist><array><dict>", "chapter selection shows no pages: "},
      {lesson_testing::plistText(lesson_testing::catalogueOf({})),
       "chapter selection shows no pages: volume 1: has 0 pages, needs 1"},
      {lesson_testing::plistText(engine::ValueVector{}),
       "chapter selection shows no pages: the root holds no volume"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    LessonHarness h(c.catalogue);
    h.start(chapterSelectionScene(h.director(), 0));
    EXPECT_THAT(boxes(h), IsEmpty());
    EXPECT_THAT(h.logLines(), Contains(HasSubstr(c.reason)));
    h.wait(1);
    h.tap(showing(h.scene(), "stage/b_back.png"));
    h.wait(0.35);
    EXPECT_THAT(h.lines("host"), Contains("1.350 showAdInterstitial"));
  }
}

TEST(ChapterSelection, BackPressesTheItemOnlyWhenTouchedAndFlipsToTheVolumeChoice) {
  for (bool touched : {true, false}) {
    SCOPED_TRACE(touched ? "touched" : "Back key");
    LessonHarness h(pagesOfSize(5));
    h.start(chapterSelectionScene(h.director(), 0));
    h.wait(2);
    const auto& back = pressBack(h, touched);
    EXPECT_EQ(_Helper::KLIKBUTTON, touched ? 1 : 0);
    expectBackAnswered(h, back, touched, 2);
    EXPECT_THAT(h.lines("host", 2), IsEmpty());
    h.waitUntil(2.35);
    EXPECT_THAT(h.lines("host", 2), Contains("2.350 showAdInterstitial"));
    EXPECT_THAT(h.lines("scene", 2), ElementsAre("2.350 PilihJilid"));
    EXPECT_THAT(h.lines("transition", 2), ElementsAre("2.350 flip 1.000"));
  }
}

TEST(ChapterSelection, OtherKeysAreIgnored) {
  LessonHarness h(pagesOfSize(5));
  h.start(chapterSelectionScene(h.director(), 0));
  h.runner.key(engine::kKeyBackspace);
  h.wait(1);
  EXPECT_THAT(h.lines("effect"), Not(Contains(HasSubstr(kClick))));
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 StageLearn"));
}

}  // namespace
