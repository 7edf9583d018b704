// The lesson scene: its build and layout, the item strip, leaving it and changing the page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "lesson_harness.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

namespace {

using namespace testing_support;
using namespace lesson_testing;
using namespace testing;

const std::string kTile = "belajar/box-huruf1.png";

// Takes the first list found anywhere in the scene, so the tests rely on the strip being that one.
engine::ListView& strip(engine::Node& scene) {
  return *allOfType<engine::ListView>(scene).at(0);
}

// Lists the tags in the order the strip holds its items, left to right. A tag is the item's number
// on the page, so the result shows the order on screen.
std::vector<int> stripTags(engine::Node& scene) {
  std::vector<int> tags;
  for (const auto& item : strip(scene).items()) tags.push_back(item->tag());
  return tags;
}

// Positions reached by movement carry rounding, so each coordinate gets a tolerance of a
// thousandth. Both checks are non-fatal: one misplaced node is reported under its name and the
// rest are still checked.
void expectAt(const engine::Node& node, engine::Vec2 expected, const std::string& what) {
  EXPECT_NEAR(node.position().x, expected.x, 1e-3) << what;
  EXPECT_NEAR(node.position().y, expected.y, 1e-3) << what;
}

TEST(Lesson, LaysOutTheSceneAndAnimatesItIn) {
  // Fixture sizes: back 100x90, automatic 130x120, tile 678x380, arrows 90x120, page buttons
  // 96x96, top panel 400x110, page panel 300x100, bottom panel 1700x240.
  struct Case {
    engine::Size frame;
    // H is the height of the scene and my the margin that centres a 768-high band in it. The width
    // stays 1280, so a 1024x768 frame gives H = 1280 * 768 / 1024 = 960 and my = (960 - 768) / 2 =
    // 96.
    float H, my;
  };
  for (const Case c : {Case{{1280, 768}, 768, 0}, Case{{1024, 768}, 960, 96}}) {
    SCOPED_TRACE(sizeName(c.frame));
    LessonHarness h(std::vector<int>{6, 6, 6, 6}, c.frame);
    h.start(lessonScene(h.director(), 0, 0));
    engine::Scene& s = h.scene();
    const float H = c.H, my = c.my;
    struct Place {
      std::string picture;
      engine::Vec2 start, end;  // at the build and once the entry is over
      float startScale, endScale;
    };
    // Heights written with H hang from the top edge, those with my move with the centred band. The
    // sums show the fixture sizes: the back button starts its own width beyond the right edge and
    // rests 10 units inside the corner, its half sizes being 50 and 45. The left arrow stands 70
    // outside the tile, at 640 - 339 - 70 = 231. The top panel starts one full height above the
    // screen and ends flush with the edge, at H - 55.
    const Place places[] = {
        {"stage/b_back.png", {1280 + 100, H - 90}, {1280 - 50 - 10, H - 10 - 45}, 1, 1},
        {"belajar/b_otomatis1.png", {-130, H - 60}, {65 + 20, H - 60 - 20}, 1, 1},
        {kTile, {640, my + 460}, {640, my + 460}, 0, 1},
        {"belajar/b_left.png", {640 - 339 - 70, my + 370}, {231, my + 370}, 0, 1},
        {"belajar/b_right.png", {640 + 339 + 70, my + 370}, {1049, my + 370}, 0, 1},
        {"belajar/btnPrev.png", {231, my + 521}, {231, my + 521}, 0, 1},
        {"belajar/btnNext.png", {1049, my + 521}, {1049, my + 521}, 0, 1},
        {"belajar/panelAtas.png", {640 - 200 - 40, H + 110}, {400, H - 55}, 1, 1},
        {"belajar/panelSub.png", {640 + 200 + 40, H + 100}, {880, H - 50}, 1, 1},
        {"belajar/panel-bawah.png", {640, my + 190}, {640, my + 190}, 1, 1},
        {"menu/bg.png", {640, H / 2}, {640, H / 2}, 1, 1},
    };
    // Checked before the clock moves, so these are the values the build leaves behind, ahead of
    // the entry animation.
    for (const auto& p : places) {
      expectAt(showing(s, p.picture), p.start, p.picture + " at the build");
      EXPECT_FLOAT_EQ(showing(s, p.picture).scale(), p.startScale) << p.picture;
    }
    // The labels are kept here and read again after the entry. The fatal size check below protects
    // the indexing by 0 to 2.
    const auto labels = childrenOfType<engine::Label>(showing(s, kTile));
    ASSERT_EQ(labels.size(), 3u);
    h.waitUntil(1.0);
    EXPECT_NEAR(labels[0]->scale(), 0, 1e-6);  // the syllables wait for the tile
    h.waitUntil(2.5);  // the entry is over and the first syllable has hopped
    for (const auto& p : places) {
      expectAt(showing(s, p.picture), p.end, p.picture + " after the entry");
      EXPECT_FLOAT_EQ(showing(s, p.picture).scale(), p.endScale) << p.picture;
    }
    // The syllables read from right to left, so the first has the largest x. They stand 180 apart
    // about the tile's middle, 678 / 2 = 339, and 190 is half its height of 380.
    const float x[] = {519, 339, 159};
    for (int k = 0; k < 3; ++k) {
      expectAt(*labels[k], {x[k], 190}, "tile label " + std::to_string(k + 1));
      EXPECT_FLOAT_EQ(labels[k]->scale(), 0.8f);
      EXPECT_EQ(labels[k]->string(), syllableName(0, 0, k + 1));
      EXPECT_EQ(labels[k]->style().fontFile, "fonts/tradbdo.ttf");
      EXPECT_EQ(labels[k]->style().fontSize, 220);
      EXPECT_EQ(labels[k]->textColor(), (engine::Color4B{0, 0, 0, 255}));
    }
    auto& background = dynamic_cast<engine::Sprite&>(showing(s, "menu/bg.png"));
    // The 1600x1000 background is cropped about its centre, not scaled: (1600 - 1280) / 2 = 160 is
    // cut from each side, and 116 from top and bottom for H = 768 or 20 for H = 960.
    EXPECT_EQ(background.textureRect(), (engine::Rect{{160, (1000 - H) / 2}, {1280, H}}));
    auto& bottom = dynamic_cast<engine::Sprite&>(showing(s, "belajar/panel-bawah.png"));
    // The same crop in width only: (1700 - 1280) / 2 = 210 on each side, with the full height of
    // 240 kept.
    EXPECT_EQ(bottom.textureRect(), (engine::Rect{{210, 0}, {1280, 240}}));
    auto& list = strip(s);
    EXPECT_EQ(list.contentSize(), (engine::Size{1230, 100}));
    EXPECT_EQ(list.position(), (engine::Vec2{640, my + 190}));
    EXPECT_EQ(list.anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(list.isBounceEnabled());
    EXPECT_EQ(list.direction(), engine::ScrollView::Direction::Horizontal);
  }
}

TEST(Lesson, ShowsTheVolumeTitleAndThePageWithItsPicture) {
  // Five pages, so that index 4 exists. The index counts from 0 while the panel's number and
  // picture count from 1, hence "5" and page5.png below.
  LessonHarness h(std::vector<int>{6, 6, 6, 6, 6});
  h.start(lessonScene(h.director(), 0, 4));
  auto& top = showing(h.scene(), "belajar/panelAtas.png");
  const auto title = childrenOfType<engine::Label>(top).at(0);
  EXPECT_EQ(title->string(), "Iqro' 1");
  EXPECT_EQ(title->style().fontFile, "fonts/PoetsenOne-Regular.otf");
  EXPECT_EQ(title->position(), (engine::Vec2{200, 65}));
  auto& panel = showing(h.scene(), "belajar/panelSub.png");
  const auto number = childrenOfType<engine::Label>(panel).at(0);
  EXPECT_EQ(number->string(), "5");
  EXPECT_EQ(number->style().fontFile, "fonts/Doctor Soos Bold 2.1.ttf");
  EXPECT_EQ(number->style().fontSize, 60);
  EXPECT_EQ(number->textColor(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(number->position(), (engine::Vec2{47, 50}));
  const auto picture = childrenOfType<engine::Sprite>(panel).at(0);
  EXPECT_EQ(picture->currentPicture(), "belajar/page5.png");
  EXPECT_EQ(picture->position(), (engine::Vec2{183, 50}));
  EXPECT_FLOAT_EQ(picture->scale(), 0.9f);
  EXPECT_EQ(picture->color(), (engine::Color3B{255, 255, 255}));
}

TEST(Lesson, ReportsThePageNumberAndCountsTheStudyOfVolumeOne) {
  LessonHarness h(std::vector<int>{6, 6, 6, 6, 6});
  h.start(lessonScene(h.director(), 0, 0));
  EXPECT_EQ(sub_bab, 0);
  EXPECT_THAT(h.lines("host"), ElementsAre("0.000 trackLayar \"[BELAJAR] Bab 1\""));
  EXPECT_THAT(h.lines("store"), ElementsAre("0.000 set belajar1=1"));
  // The clock does not move between the two lessons, so the second one's lines are also stamped
  // 0.000. The stored count goes up by one with each opening, from 1 to 2.
  h.director().replaceScene(lessonScene(h.director(), 0, 4));
  EXPECT_EQ(sub_bab, 4);
  EXPECT_THAT(h.lines("host"), Contains("0.000 trackLayar \"[BELAJAR] Bab 5\""));
  EXPECT_THAT(h.lines("store"), ElementsAre("0.000 set belajar1=1", "0.000 set belajar1=2"));
}

TEST(Lesson, WritesTheLoadersLinesThenTheFirstItemsSound) {
  // Two items on the opened page against six on the others: the sound and image lines must come
  // exactly twice, which shows that only the opened page's items are read.
  LessonHarness h(std::vector<int>{2, 6, 6, 6});
  h.start(lessonScene(h.director(), 0, 0));
  std::vector<std::string> lesson;
  for (const auto& line : h.logLines())
    if (line.find("Set Screen Name") == std::string::npos &&
        line.find("missing") == std::string::npos)
      lesson.push_back(line.substr(6));
  EXPECT_THAT(lesson,
              ElementsAre("jml juz: 1", "jml sub juz: 4 index_sub: 0", "jml sub: 4",
                          "sebelum sound", "sesudah sound", "sesudah image", "sebelum sound",
                          "sesudah sound", "sesudah image", "sub: 4", "h1: 2", "h2: 2", "h3: 2",
                          "url sound: p0i0s1,p0i0s2,p0i0s3,p0i0", "size sound: 4"));
}

TEST(Lesson, StripHoldsTheLastItemAtTheLeftAndItemZeroAtTheRightEnd) {
  LessonHarness h(std::vector<int>{5, 8, 6, 6});
  h.start(lessonScene(h.director(), 0, 0));
  EXPECT_THAT(stripTags(h.scene()), ElementsAre(4, 3, 2, 1, 0));
  // Item zero is the last entry, since the strip is filled in reverse. Its labels also run right
  // to left, 60 apart on a picture 200 wide, at half its height of 90.
  auto& first = *strip(h.scene()).items().back();
  const auto labels = childrenOfType<engine::Label>(first);
  ASSERT_EQ(labels.size(), 3u);
  const engine::Vec2 places[] = {{200 - 40, 45}, {100, 45}, {40, 45}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(labels[k]->string(), syllableName(0, 0, k + 1));
    EXPECT_EQ(labels[k]->position(), places[k]);
    EXPECT_EQ(labels[k]->style().fontSize, 60);
    EXPECT_EQ(labels[k]->textColor(), (engine::Color4B{0, 0, 0, 255}));
  }

  // Eight items do not fit the strip: it scrolls to its right end in 0.1 s.
  LessonHarness wide(std::vector<int>{5, 8, 6, 6});
  // Index 1 is the page with eight items: 8 * 200 = 1600 exceeds the strip's 1230, whereas five
  // items take only 1000 before any spacing.
  wide.start(lessonScene(wide.director(), 0, 1));
  auto& list = strip(wide.scene());
  EXPECT_FLOAT_EQ(list.scrolledPercent(), 0);
  wide.wait(0.1);
  EXPECT_FLOAT_EQ(list.scrolledPercent(), 100);
  // After the scroll, item zero's right edge meets the strip's right end at 640 + 615 = 1255,
  // which puts its middle at 1155.
  const auto& zero = *list.items().back();
  EXPECT_EQ(zero.tag(), 0);
  // Its middle, which its pulse leaves in place, lies 100 in from the strip's right end.
  EXPECT_FLOAT_EQ(zero.convertToWorldSpace({100, 45}).x, 640 + 1230 / 2 - 100);
}

TEST(Lesson, PagesEightNineAndElevenUseTheSecondStripPictures) {
  // The parentheses matter: they make twelve pages of six items, where braces would make two
  // pages, of twelve and six.
  LessonHarness h(std::vector<int>(12, 6));
  for (int page = 0; page < 12; ++page) {
    const std::string expected =
        page == 7 || page == 8 || page == 10 ? "belajar/subImage2.png" : "belajar/subImage1.png";
    // The scene is built but never started, because the strip has its pictures as soon as the
    // build is done. The fatal check guards the dereference that follows.
    auto scene = lessonScene(h.director(), 0, page);
    ASSERT_TRUE(scene);
    for (const auto& item : strip(*scene).items())
      EXPECT_EQ(item->currentPicture(), expected) << "page index " << page;
  }
}

TEST(Lesson, BackLeavesForChapterSelectionAndRestartsTheThemeOnlyWhenWanted) {
  struct Case {
    bool touched;
    bool musicWanted;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.touched ? "touched" : "Back key") +
                 (c.musicWanted ? ", music wanted" : ", music off"));
    LessonHarness h(std::vector<int>{6, 6, 6, 6});
    // The wish for music is stored before the lesson is built and decides whether the theme starts
    // on leaving.
    h.store.setBool(keys::kMusicOn, c.musicWanted);
    h.start(lessonScene(h.director(), 0, 2));
    h.wait(2);
    // The press happens while the arguments are evaluated, at 2.0. The helper then runs the clock
    // to one frame before 2.35, so the empty scene log below proves that the lesson does not leave
    // early.
    expectBackAnswered(h, pressBack(h, c.touched), c.touched, 2);
    EXPECT_THAT(h.lines("scene", 2), IsEmpty());
    h.waitUntil(2.35);
    EXPECT_THAT(h.lines("scene", 2), ElementsAre("2.350 StageLearn"));
    EXPECT_THAT(h.lines("transition", 2), ElementsAre("2.350 fade 0.500"));
    const std::vector<std::string> theme{"2.350 play sound/theme.mp3 loop=1"};
    EXPECT_EQ(h.musicPlayback(2), c.musicWanted ? theme : std::vector<std::string>{});
  }
}

TEST(Lesson, LeavingSilencesThePlaybackOfTheItem) {
  LessonHarness h(std::vector<int>{6, 6, 6, 6});
  h.start(lessonScene(h.director(), 0, 0));
  // The press at 4.0 falls in the middle of the item's playback. The lesson leaves 0.35 later, and
  // any syllable still scheduled would show up as an extra line in the exact list below.
  h.wait(4.0);  // two syllables spoken; the third and the whole item still to come
  h.tap(showing(h.scene(), "stage/b_back.png"));
  h.wait(1.8);  // past the third syllable and the whole item, before the screen's own voice
  EXPECT_THAT(h.lines("effect", 4.0),
              ElementsAre("4.000 " + kClick + " loop=0 pitch=1.0 pan=0.0 gain=1.0",
                          "4.350 sound/iqrojuz1.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0"));
}

TEST(Lesson, StopsTheMusicThatPlaysWhenItOpens) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "music playing" : "no music");
    LessonHarness h(std::vector<int>{6, 6, 6, 6});
    // Started before the lesson is built, so the stop must follow the play in the log. In the
    // silent case even a lone stop line fails the test, so the lesson may stop only music that is
    // playing.
    if (playing) h.director().audio().playBackgroundMusic("sound/theme.mp3", true);
    h.start(lessonScene(h.director(), 0, 0));
    if (playing)
      EXPECT_THAT(h.lines("music"), ElementsAre("0.000 play sound/theme.mp3 loop=1", "0.000 stop"));
    else
      EXPECT_THAT(h.lines("music"), IsEmpty());
  }
}

// A key listener under the lesson: it hears what the lesson lets through.
class KeyWitness : public engine::Layer {
 public:
  void onKeyReleased(engine::KeyEvent& event) override { heard.push_back(event.keyCode); }
  std::vector<int> heard;
};

TEST(Lesson, BackAndBackspaceLeaveAndAreHandledOtherKeysPass) {
  for (int key : {engine::kKeyBack, engine::kKeyBackspace, 5}) {
    SCOPED_TRACE("key " + std::to_string(key));
    LessonHarness h(std::vector<int>{6, 6, 6, 6});
    auto scene = lessonScene(h.director(), 0, 0);
    auto witness = std::make_shared<KeyWitness>();
    witness->setKeyboardEnabled(true);
    // The order of -1 places the witness beneath the lesson, so a key reaches it only if the
    // lesson has not consumed it.
    scene->addChild(witness, -1);
    h.start(scene);
    h.wait(2);
    h.runner.key(key);
    // Read before the clock moves: the flag drops to 0 at the moment a leaving key is answered,
    // not when the scene changes, and stays 1 for a key the lesson ignores.
    EXPECT_EQ(_Helper::KLIKBUTTON, key == 5 ? 1 : 0) << key;
    // Long enough to pass the 0.35 between the key and the change of scene.
    h.wait(0.5);
    const bool leaves = key != 5;
    EXPECT_EQ(witness->heard.empty(), leaves) << key;
    EXPECT_EQ(h.lines("scene", 2).size(), leaves ? 1u : 0u) << key;
  }
}

TEST(Lesson, PageButtonsWrapAtBothEnds) {
  struct Case {
    int from;
    std::string button;
    int to;
    std::string transition;
  };
  // With four pages, going back from index 0 gives 3 and going forward from 3 gives 0. The middle
  // pages show the plain step. The transition depends on the button, not on whether the step
  // wraps.
  const Case cases[] = {
      {0, "belajar/btnPrev.png", 3, "2.000 slide-left 1.500"},
      {2, "belajar/btnPrev.png", 1, "2.000 slide-left 1.500"},
      {3, "belajar/btnNext.png", 0, "2.000 page-turn 2.000"},
      {1, "belajar/btnNext.png", 2, "2.000 page-turn 2.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button + " on page " + std::to_string(c.from));
    LessonHarness h(std::vector<int>{6, 6, 6, 6});
    h.start(lessonScene(h.director(), 0, c.from));
    h.wait(2);
    // Taken before the tap, because h.scene() gives the new page afterwards. The old page is still
    // read below, while its transition runs, so no clock time may pass before that.
    engine::Scene& old = h.scene();
    h.tap(showing(old, c.button));
    EXPECT_EQ(sub_bab, c.to) << c.button << " from " << c.from;
    // The old page stops its effects, the new one too as it opens; the click comes after both.
    EXPECT_THAT(h.logOf({"effects", "effect"}, 2),
                ElementsAre("2.000 effects stop-all", "2.000 effects stop-all",
                            "2.000 effect " + kClick + " loop=0 pitch=1.0 pan=0.0 gain=1.0"));
    EXPECT_THAT(h.lines("scene", 2), ElementsAre("2.000 Learn1"));
    EXPECT_THAT(h.lines("transition", 2), ElementsAre(c.transition));
    // The outgoing page hides its strip only for the page turn; under the slide it stays visible.
    EXPECT_EQ(strip(old).isVisible(), c.button == "belajar/btnPrev.png");
    const auto number = childrenOfType<engine::Label>(showing(h.scene(), "belajar/panelSub.png"));
    EXPECT_EQ(number.at(0)->string(), std::to_string(c.to + 1));
    // The new page plays its own item 0; the old one has stopped.
    h.wait(2);
    // Counting from 2.1 leaves out the click at 2.0. The new page speaks 1.5 after it opens with
    // either transition, even though the page turn lasts 2.0. A second voice before 4.0 would mean
    // that the old page is still playing.
    EXPECT_THAT(h.effects(2.1),
                ElementsAre("3.500 " + lesson_testing::voice(syllableName(c.to, 0, 1))));
  }
}

TEST(Lesson, APageThatCannotOpenIsRefusedWithItsReason) {
  // Index 1 exists but has no items, while 4 and -1 lie outside the four pages. The messages count
  // from 1, so these appear as pages 2, 5 and 0.
  LessonHarness h(std::vector<int>{6, 0, 6, 6});
  EXPECT_EQ(lessonScene(h.director(), 0, 1), nullptr);
  EXPECT_EQ(lessonScene(h.director(), 0, 4), nullptr);
  EXPECT_EQ(lessonScene(h.director(), 0, -1), nullptr);
  EXPECT_THAT(h.logLines(), Contains(HasSubstr("lesson of page 2 refused: volume 1, page 2")));
  EXPECT_THAT(h.logLines(), Contains("0.000 lesson of page 5 refused: volume 1 has no such page"));
  EXPECT_THAT(h.logLines(), Contains("0.000 lesson of page 0 refused: volume 1 has no such page"));
  // A refused page must not be reported as a visited screen, so the refusal has to come before
  // that report.
  EXPECT_THAT(h.lines("host"), IsEmpty());

  // This text goes in as the catalogue itself. Its array is never closed, so reading fails and the
  // lesson is refused instead of being built from half a list.
  LessonHarness broken("<plist><array>");
  EXPECT_EQ(lessonScene(broken.director(), 0, 0), nullptr);
  EXPECT_THAT(broken.logLines(), Contains(HasSubstr("lesson of page 1 refused: ")));
}

TEST(Lesson, ThePageButtonTowardsABrokenPageLeavesTheLessonWhereItIs) {
  LessonHarness h(std::vector<int>{6, 0, 6, 6});
  h.start(lessonScene(h.director(), 0, 0));
  // Stops the clock in mid-hop, with the label above its resting height of 190, so that the effect
  // of the tap on a running animation can be seen.
  h.waitUntil(2.25);  // the first syllable hops
  const auto labels = childrenOfType<engine::Label>(showing(h.scene(), kTile));
  EXPECT_GT(labels[0]->position().y, 190);
  h.tap(showing(h.scene(), "belajar/btnNext.png"));
  EXPECT_EQ(sub_bab, 0);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Learn1"));
  EXPECT_TRUE(strip(h.scene()).isVisible());
  // Exact equality with no time passed: the attempt to change the page ends the hop and puts the
  // label back at once, even though the lesson stays open.
  EXPECT_EQ(labels[0]->position(), (engine::Vec2{519, 190}));
  EXPECT_THAT(h.logLines(2), Contains(HasSubstr("lesson of page 2 refused")));
  // The page index stayed where it was: the page before page 1 is the last one.
  h.tap(showing(h.scene(), "belajar/btnPrev.png"));
  // From index 0 the step back wraps to 3. Had the refused attempt moved the index to 1, this
  // would give 0.
  EXPECT_EQ(sub_bab, 3);
}

}  // namespace
