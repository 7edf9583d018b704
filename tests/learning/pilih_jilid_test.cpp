// The volume choice: a book for each volume, their titles read as they come in, a book that
// opens its volume's chapter selection, the star, and the way back.
#include "learning/pilih_jilid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/sprite.h"
#include "learning/mastery.h"
#include "shell/globals.h"
#include "shell/navigation.h"
#include "volume_fixture.h"

namespace {

using namespace testing_support;
using namespace lesson_testing;
using namespace testing;

// The books on the screen, by node name.
engine::Node* book(LessonHarness& h, int volume) {
  // Returns the first node with that name, or null when the screen has none, so a test can also
  // check that a volume has no book.
  for (auto* node : allOfType<engine::Node>(h.scene()))
    if (node->name() == "jilid_" + std::to_string(volume)) return node;
  return nullptr;
}

TEST(VolumeChoice, ShowsABookForEachVolumeFirstAtTheRightAndReadsEachTitleAsItComes) {
  LessonHarness h(volume_testing::threeVolumesText());
  h.start(volumeChoiceScene(h.director()));
  // The titles come 1.6 s apart, the third at 3.6 s, so five seconds lets all three be read and
  // would also let an unwanted fourth, due at 5.2 s at that pace, stay out of the list.
  h.wait(5);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 PilihJilid"));
  ASSERT_NE(book(h, 1), nullptr);
  ASSERT_NE(book(h, 2), nullptr);
  ASSERT_NE(book(h, 3), nullptr);
  EXPECT_EQ(book(h, 4), nullptr);
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ(book(h, v)->currentPicture(), "stage/belajar" + std::to_string(v) + ".png");
    // Half as large again as the picture: a target a small hand cannot miss.
    EXPECT_FLOAT_EQ(book(h, v)->scale(), 1.5f);
  }
  EXPECT_GT(book(h, 1)->position().x, book(h, 2)->position().x);
  EXPECT_GT(book(h, 2)->position().x, book(h, 3)->position().x);
  EXPECT_FLOAT_EQ(book(h, 2)->position().x, 640);
  EXPECT_THAT(h.effects(), ElementsAre("0.400 sound/iqrojuz1.mp3", "2.000 sound/iqrojuz2.mp3",
                                       "3.600 sound/iqrojuz3.mp3"));
}

TEST(VolumeChoice, ABookOpensThatVolumesChapterSelectionAndTheTitlesStillToComeAreNotRead) {
  struct Case {
    int volume;
    double at;
    std::vector<std::string> heard;  // from the touch on
  };
  // Each touch falls just after the chosen book's own title and before the next one, if there is
  // one: 2.5 s lies between the second title at 2.0 s and the third at 3.6 s.
  const Case cases[] = {
      {1, 1.0, {"1.000 sound/sfx-click.mp3", "1.350 sound/iqrojuz1.mp3"}},
      {2, 2.5, {"2.500 sound/sfx-click.mp3", "2.850 sound/iqrojuz2.mp3"}},
      {3, 4.0, {"4.000 sound/sfx-click.mp3", "4.350 sound/iqrojuz3.mp3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume));
    LessonHarness h(volume_testing::threeVolumesText());
    h.start(volumeChoiceScene(h.director()));
    // An absolute time, since the expected stamps are worked out from `c.at`.
    h.waitUntil(c.at);
    ASSERT_TRUE(h.runner.tapNode("jilid_" + std::to_string(c.volume)));
    // Long enough to pass the moment the next title was due: a touch at 1.0 s runs on to 2.4 s,
    // beyond the second title at 2.0 s, and one at 2.5 s runs to 3.9 s, beyond the third at 3.6 s.
    // A title not silenced would therefore show up among the effects.
    h.wait(1.4);
    const std::string leaves = stamp(c.at + 0.35);
    EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 PilihJilid", leaves + " StageLearn"));
    EXPECT_THAT(h.lines("transition", c.at), ElementsAre(leaves + " fade 0.500"));
    EXPECT_THAT(h.effects(c.at), ElementsAreArray(c.heard));
    EXPECT_THAT(h.lines("store", c.at),
                ElementsAre(leaves + " set jilid_terakhir=" + std::to_string(c.volume)));
    // `bab` counts from 0 while the books count from 1: book 3 leaves it at 2.
    EXPECT_EQ(bab, c.volume - 1);
    // The first volume's panel picture carries no number; the others end in theirs, as in
    // panelAtas2.png.
    const auto titles = allOfType<engine::Label>(
        h.showing(c.volume == 1 ? "belajar/panelAtas.png"
                                : "belajar/panelAtas" + std::to_string(c.volume) + ".png"));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->string(), "Iqro' " + std::to_string(c.volume));
  }
}

TEST(VolumeChoice, BackLeadsToTheMainMenuAndChapterSelectionsBackToTheChoice) {
  // The touched button and the Back key must give the same sounds, scenes and transition.
  for (bool touched : {true, false}) {
    SCOPED_TRACE(touched ? "touched" : "Back key");
    LessonHarness h(volume_testing::threeVolumesText());
    h.start(volumeChoiceScene(h.director()));
    h.wait(1);
    pressBack(h, touched);
    h.wait(0.1);
    // The titles still to come are never read.
    EXPECT_THAT(h.effects(1.0), ElementsAre("1.000 sound/sfx-click.mp3"));
    // Past 3.6 s, when the last title would have been read had the screen stayed.
    h.waitUntil(5);
    EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 PilihJilid", "1.350 MainMenu"));
    EXPECT_THAT(h.lines("transition", 1.0), ElementsAre("1.350 flip 1.000"));
    EXPECT_THAT(h.effects(1.1), Not(Contains(HasSubstr("iqrojuz"))));
  }
  LessonHarness h(volume_testing::threeVolumesText());
  h.start(chapterSelectionScene(h.director(), 2));
  h.wait(2);
  pressBack(h, true);
  h.wait(2);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 StageLearn", "2.350 PilihJilid"));
}

// A history in which `known` of volume 1's letters are known: five right answers each.
void knowLetters(LessonHarness& h, std::size_t known) {
  // Takes the letters from the front of `kLetters`, so `known` must not exceed its size. Each item
  // repeats one letter three times, so an answer counts for that letter alone, and five right ones
  // fill the whole window its state is judged by.
  for (std::size_t l = 0; l < known; ++l) {
    const std::string name = mastery::kLetters[l].name;
    engine::AnswerRecord answer;
    answer.game = 1;
    answer.asked = answer.chosen = name + "," + name + "," + name;
    answer.right = true;
    for (int i = 0; i < 5; ++i) h.director().history().recordAnswer(answer);
  }
}

TEST(VolumeChoice, TheSecondBookShowsAStarOnceMostOfVolumeOnesLettersAreKnown) {
  struct Case {
    std::size_t known;
    bool star;
  };
  // 22 of 28 is 79%, 23 of 28 is 82%.
  const Case cases[] = {{0, false}, {22, false}, {23, true}, {28, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.known) + " letters known");
    LessonHarness h(volume_testing::threeVolumesText());
    // The answers are in the history before the scene starts, so the choice is built with them
    // already there.
    knowLetters(h, c.known);
    h.start(volumeChoiceScene(h.director()));
    h.wait(5);
    // Counted rather than merely found, so that a second star on the same book fails too.
    int stars = 0;
    for (auto* node : allOfType<engine::Sprite>(h.scene())) {
      if (node->name() != "bintang_2") continue;
      ++stars;
      EXPECT_EQ(node->currentPicture(), "win/star2.png");
      EXPECT_EQ(node->parent(), book(h, 2));
    }
    EXPECT_EQ(stars, c.star ? 1 : 0);
    // The first book has no volume before it; the third's share is not counted yet.
    for (auto* node : allOfType<engine::Sprite>(h.scene()))
      EXPECT_THAT(node->name(), Not(AnyOf("bintang_1", "bintang_3")));
    // Every book opens, star or none.
    EXPECT_TRUE(h.runner.tapNode("jilid_2"));
  }
}

TEST(VolumeChoice, ACatalogueOfOneVolumeShowsOneBookInTheMiddle) {
  LessonHarness h(std::vector<int>{6, 6, 6, 6});
  h.start(volumeChoiceScene(h.director()));
  h.wait(2);
  ASSERT_NE(book(h, 1), nullptr);
  EXPECT_EQ(book(h, 2), nullptr);
  // The same x as the middle book of three: a lone book is centred, not left in the first book's
  // place at the right.
  EXPECT_FLOAT_EQ(book(h, 1)->position().x, 640);
}

}  // namespace
