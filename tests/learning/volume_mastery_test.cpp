// What the child knows of a later volume: its readings come from its own pages in the order
// they are first used, only the answers given on it count, and its table and share of known
// readings say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/memory_history.h"
#include "learning/mastery.h"
#include "learning/volume_readings.h"

namespace {

// An item whose syllables show as their voices are named, "bi" as "<bi>"; a joined piece's
// text carries its joiner (U+200D).
engine::Value item(const std::string& sound) {
  engine::ValueVector syllables;
  std::size_t from = 0;
  for (int s = 0; s < 3; ++s) {
    const auto comma = sound.find(',', from);
    const std::string part = sound.substr(from, comma - from);
    from = comma + 1;
    syllables.push_back(
        engine::ValueMap{{"image", part == "ti" ? "<ti>\u200D" : "<" + part + ">"}});
  }
  return engine::ValueMap{{"sound", sound}, {"sub_content", std::move(syllables)}};
}

engine::Value page(std::vector<std::string> sounds) {
  engine::ValueVector items;
  for (const auto& sound : sounds) items.push_back(item(sound));
  return engine::ValueMap{
      {"nama_sub", engine::ValueVector{engine::ValueMap{{"content", std::move(items)}}}}};
}

engine::Value volume(engine::ValueVector pages) {
  return engine::ValueMap{{"sub_juz", std::move(pages)}};
}

// Three volumes; the second and third teach in the order of their pages, the third mixing in
// the second's readings.
const engine::Value kCatalogue = engine::ValueVector{
    volume({page({"a,ba,ta,a-ba-ta"})}),
    volume({page({"baa,ba,baa,baa-ba-baa", "taa,baa,ta,taa-baa-ta"}), page({"jaa,ja,jaa,x"})}),
    volume({page({"bi,bii,bi,bi-bii-bi"}), page({"baa,bi,ti,baa-bi-ti", ",,,"})}),
};

engine::AnswerRecord on(int volume, const std::string& asked, const std::string& chosen) {
  engine::AnswerRecord a;
  a.asked = asked;
  a.chosen = chosen;
  a.right = asked == chosen;
  a.volume = volume;
  return a;
}

TEST(VolumeMastery, AVolumesReadingsAreItsSyllablesInTheOrderItsPagesFirstUseThem) {
  struct Case {
    int volume;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {2, {"baa", "ba", "taa", "ta", "jaa", "ja"}},
      {3, {"bi", "bii", "baa", "ti"}},
      {4, {}},
      {0, {}},
  };
  EXPECT_EQ(catalogue::volumeCount(kCatalogue), 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    const auto readings = catalogue::volumeReadings(kCatalogue, c.volume);
    EXPECT_EQ(readings.volume, c.volume);
    EXPECT_EQ(readings.names, c.names);
  }
  // Each shows the text of its first syllable, alone.
  const auto third = catalogue::volumeReadings(kCatalogue, 3);
  EXPECT_EQ(catalogue::readingTexts(kCatalogue, third),
            (std::vector<std::string>{"<bi>", "<bii>", "<baa>", "<ti>"}));
  // Volume 1 is counted by its letters, whatever its pages hold.
  EXPECT_EQ(catalogue::volumeReadings(kCatalogue, 1).names.size(), mastery::kLetterCount);
}

TEST(VolumeMastery, OnlyTheVolumesOwnAnswersCountInItsTable) {
  const auto readings = catalogue::volumeReadings(kCatalogue, 3);
  const std::vector<engine::AnswerRecord> answers = {
      on(3, "bi,bii,bi", "bi,bii,bi"),  on(3, "baa,bi,ti", "baa,bii,ti"),
      on(2, "baa,ba,baa", "ba,ba,baa"),  // another volume: counts nowhere here
      on(1, "a,ba,ta", "a,ba,ta"),      on(3, "bi,bii,bi", "bi,bii,bi"),
      on(3, "bi,bii,bi", "bi,bii,bi"),  on(3, "bi,bii,bi", "bi,bii,bi"),
  };
  const auto progress = mastery::progressOf(answers, readings);
  EXPECT_EQ(mastery::progressCsv(progress),
            "reading,right,wrong,state\n"
            "bi,4,1,known\n"
            "bii,4,0,known\n"
            "baa,0,1,learning\n"
            "ti,0,1,learning\n"
            "\nasked,chosen,times\n"
            "bi,bii,1\n");
  EXPECT_DOUBLE_EQ(mastery::knownShare(progress), 0.5);
  // Volume 1's own table saw only its one answer, under its header.
  const auto letters = mastery::progressOf(answers);
  EXPECT_EQ(mastery::progressCsv(letters).rfind("letter,right,wrong,state\na,1,0,learning\n", 0),
            0u);
  EXPECT_DOUBLE_EQ(mastery::knownShare(letters), 0.0);
  EXPECT_DOUBLE_EQ(mastery::knownShare(mastery::progressOf({}, {4, {}})), 0.0);
}

TEST(VolumeMastery, AVolumesKnownShareCountsItsOwnAnswersOnly) {
  engine::headless::MemoryHistory history;
  // Four right answers make "bi" and "bii" known on volume 3: two of its four readings.
  for (int i = 0; i < 4; ++i) history.recordAnswer(on(3, "bi,bii,bi", "bi,bii,bi"));
  for (int i = 0; i < 4; ++i) history.recordAnswer(on(2, "baa,ba,baa", "baa,ba,baa"));
  EXPECT_DOUBLE_EQ(catalogue::knownShareOfVolume(history, engine::kFirstChild, kCatalogue, 3), 0.5);
  // Volume 2: "baa" and "ba" of its six.
  EXPECT_DOUBLE_EQ(catalogue::knownShareOfVolume(history, engine::kFirstChild, kCatalogue, 2),
                   2.0 / 6);
  EXPECT_DOUBLE_EQ(catalogue::knownShareOfVolume(history, engine::kFirstChild, kCatalogue, 1), 0.0);
}

}  // namespace
