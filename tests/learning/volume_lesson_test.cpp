// Lessons of the later volumes: each item read syllable by syllable and whole from the
// volume's own sound folder, the volume's title, counter and way back, and a joined row shown
// as the word it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/label_row.h"
#include "engine/scroll_view.h"
#include "shell/globals.h"
#include "shell/navigation.h"
#include "volume_fixture.h"

namespace {

using namespace testing_support;
using namespace lesson_testing;
using namespace testing;
using volume_testing::partName;

std::string voiceOf(int volume, const std::string& part) {
  return "sound/juz" + std::to_string(volume) + "/" + part + ".mp3";
}

TEST(LaterVolumeLesson, ReadsEveryItemSyllableBySyllableThenWholeFromTheVolumesFolder) {
  struct Case {
    int volume;
    int page;
  };
  for (const Case c : {Case{2, 0}, Case{2, 2}, Case{3, 1}}) {
    SCOPED_TRACE("volume " + std::to_string(c.volume) + " page " + std::to_string(c.page + 1));
    LessonHarness h(volume_testing::threeVolumesText());
    h.start(lessonScene(h.director(), c.volume - 1, c.page));
    EXPECT_EQ(bab, c.volume - 1);
    EXPECT_EQ(sub_bab, c.page);
    // Item 0 plays at once; the arrow to the next item brings each of the others.
    std::vector<std::string> expected;
    for (int item = 0; item < 4; ++item) {
      const double start = item * 8.0;
      if (item > 0) {
        h.waitUntil(start);
        h.tap("belajar/b_left.png");
      }
      const double offsets[] = {1.5, 3.0, 4.5, 5.5};
      for (int k = 0; k < 3; ++k)
        expected.push_back(stamp(start + offsets[k]) + " " +
                           voiceOf(c.volume, partName(c.volume, c.page, item, k + 1)));
      expected.push_back(stamp(start + offsets[3]) + " " +
                         voiceOf(c.volume, volume_testing::wholeName(c.volume, c.page, item)));
    }
    h.waitUntil(32);
    std::vector<std::string> voices;
    for (const auto& e : h.effects())
      if (e.find("/juz") != std::string::npos) voices.push_back(e);
    EXPECT_THAT(voices, ElementsAreArray(expected));
    EXPECT_THAT(h.lines("store"), Contains("0.000 set belajar" + std::to_string(c.volume) + "=1"));
    EXPECT_THAT(h.lines("store"), Not(Contains(HasSubstr("belajar1="))));
    // Each item read out whole is kept as heard on its own volume's page.
    const auto heard = h.director().history().lessonItems(engine::kFirstChild).value();
    ASSERT_EQ(heard.size(), 4u);
    for (const auto& item : heard) {
      EXPECT_EQ(item.volume, c.volume);
      EXPECT_EQ(item.page, c.page);
    }
  }
}

TEST(LaterVolumeLesson, ShowsTheVolumesTitleOnItsBoardAndGoesBackToItsChapterSelection) {
  LessonHarness h(volume_testing::threeVolumesText());
  h.start(lessonScene(h.director(), 2, 1));
  const auto titles = allOfType<engine::Label>(h.showing("belajar/panelAtas3.png"));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->string(), "Iqro' 3");
  h.wait(2);
  pressBack(h, true);
  h.wait(1);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Learn1", "2.350 StageLearn"));
  EXPECT_THAT(h.effects(2.35), Contains("2.350 sound/iqrojuz3.mp3"));
  EXPECT_EQ(bab, 2);
}

TEST(LaterVolumeLesson, ThePageButtonsStayInTheVolume) {
  LessonHarness h(volume_testing::threeVolumesText());
  h.start(lessonScene(h.director(), 1, 2));
  h.wait(2);
  h.tap("belajar/btnNext.png");  // the last page wraps to the first of the same volume
  h.wait(3);
  EXPECT_EQ(bab, 1);
  EXPECT_EQ(sub_bab, 0);
  EXPECT_THAT(h.effects(2.1), Contains(HasSubstr(voiceOf(2, partName(2, 0, 0, 1)))));
}

TEST(LaterVolumeLesson, AJoinedRowMeetsAsOneWordInTheStripAndOnTheTile) {
  LessonHarness h(volume_testing::threeVolumesText());
  h.start(lessonScene(h.director(), 1, 0));
  const auto pieces = volume_testing::joinedPieces(2);
  for (const auto& item : allOfType<engine::ListView>(h.scene()).at(0)->items()) {
    SCOPED_TRACE("item " + std::to_string(item->tag()));
    // Each piece shaped by its joiners, the three set side by side so that they meet.
    const auto labels = childrenOfType<engine::Label>(*item);
    ASSERT_EQ(labels.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(labels[k]->string(), pieces[k]);
    const auto rows = childrenOfType<engine::LabelRow>(*item);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->joined());
  }
  const auto onTile = childrenOfType<engine::Label>(h.showing("belajar/box-huruf1.png"));
  ASSERT_EQ(onTile.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(onTile[k]->string(), pieces[k]);
  // Volume 1's rows stay three syllables apart.
  LessonHarness first(volume_testing::threeVolumesText());
  first.start(lessonScene(first.director(), 0, 0));
  for (const auto& item : allOfType<engine::ListView>(first.scene()).at(0)->items()) {
    EXPECT_EQ(childrenOfType<engine::Label>(*item).size(), 3u);
    EXPECT_TRUE(childrenOfType<engine::LabelRow>(*item).empty());
  }
}

TEST(LaterVolumeLesson, AVolumeThatIsNotThereOpensNoLesson) {
  LessonHarness h(volume_testing::threeVolumesText());
  EXPECT_EQ(lessonScene(h.director(), 3, 0), nullptr);
  EXPECT_EQ(lessonScene(h.director(), -1, 0), nullptr);
  EXPECT_EQ(lessonScene(h.director(), 1, 3), nullptr);
  EXPECT_THAT(h.logLines(),
              Contains("0.000 lesson of page 1 refused: the catalogue has no volume 4"));
  EXPECT_THAT(h.logLines(), Contains("0.000 lesson of page 4 refused: volume 2 has no such page"));
}

TEST(LaterVolumeLesson, ABrokenVolumeStopsOnlyItsOwnLessons) {
  // Volume 3's first page has lost its pages' list: its lessons cannot be read.
  auto volumes = volume_testing::threeVolumes().asArray();
  volumes[2] = engine::ValueMap{{"sub_juz", "not a list"}};
  LessonHarness h(lesson_testing::plistText(engine::Value(std::move(volumes))));
  EXPECT_NE(lessonScene(h.director(), 0, 0), nullptr);
  EXPECT_NE(lessonScene(h.director(), 1, 0), nullptr);
  EXPECT_EQ(lessonScene(h.director(), 2, 0), nullptr);
  EXPECT_THAT(h.logLines(), Contains(HasSubstr("lesson of page 1 refused: volume 3")));
  EXPECT_THAT(h.logLines(), Not(Contains(HasSubstr("volume 1"))));
}

}  // namespace
