/*
 * Pins how the strings and nested lists of the learning catalogue turn into what lessons and games
 * use. Sound strings are cut into parts and parts become file paths; whole trees go through
 * readLesson, readChapterPages and the walk from volume to item. Most tree tests start from
 * richCatalogue, which returns a new tree on each call, so a test can damage its own. The readers
 * differ in what they accept: a missing syllable image stops readLesson with std::out_of_range,
 * while readGameItem gives an empty string for it.
 */
#include "learning/catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "catalogue_fixture.h"

namespace {

using fixture::RecordingLog;
using Strings = std::vector<std::string>;

// The result has one part more than the string has commas: "a,b,c," has three commas and gives
// four parts, and "" gives one empty part, not none.
TEST(VoiceParts, CutAtEveryCommaWithNothingTrimmed) {
  const std::pair<std::string, Strings> cases[] = {
      {"a,ba,ba,a-ba-ba", {"a", "ba", "ba", "a-ba-ba"}},
      {"a,b,c,d,e", {"a", "b", "c", "d", "e"}},
      {"a,b,c,", {"a", "b", "c", ""}},
      {" a, b ,c,d", {" a", " b ", "c", "d"}},
      {"", {""}},
  };
  for (const auto& [sound, parts] : cases) EXPECT_EQ(catalogue::voiceParts(sound), parts) << sound;
}

TEST(VoiceParts, TrailingCommaAsksForAFileWithAnEmptyName) {
  const auto parts = catalogue::voiceParts("a,b,c,");
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(catalogue::voiceFile(parts[3]), "sound/juz1/.mp3");
}

TEST(FileNames, BuiltFromCatalogueStrings) {
  EXPECT_EQ(catalogue::voiceFile("ba"), "sound/juz1/ba.mp3");
  EXPECT_EQ(catalogue::voiceFile("a-ba-ba"), "sound/juz1/a-ba-ba.mp3");
  EXPECT_EQ(catalogue::pagePictureFile("ba"), "belajar/ba.png");
  EXPECT_EQ(catalogue::pagePictureFile("huruf-ta"), "belajar/huruf-ta.png");
}

// Page 2 has a second variant, extra keys everywhere and an item of four syllables.
fixture::Catalogue richCatalogue() {
  auto c = fixture::Catalogue{{fixture::page("p1", 1), fixture::page("p2", 2)}};
  // Refers to the list and not to one variant, so it stays valid when the push_back below moves
  // the elements.
  auto& variants = *c.pages[1].variants;
  variants[0].fields["note"] = "ignored";
  (*variants[0].items)[0] = fixture::item("ta,ba,a,ta-ba-a,extra", {"تَ", "بَ", "أَ", "ثَ"});
  (*variants[0].items)[0]["colour"] = "red";
  (*variants[0].items)[1] = fixture::item("ba,ba,ba,ba-ba-ba", {"بَ", "بَ", "بَ"});
  // Five items against the two of variant zero, so a reader that picks the wrong variant gives a
  // different count.
  variants.push_back(fixture::variant("other", 5));
  c.pages[1].fields["title"] = "Bab 2";
  return c;
}

TEST(ReadLesson, TakesVariantZeroOfThePageAndEveryPagePicture) {
  RecordingLog log;
  const auto lesson = catalogue::readLesson(richCatalogue().build(), 0, 1, log);
  EXPECT_EQ(lesson.pageIndex, 1);
  EXPECT_EQ(lesson.pageCount, 2);
  EXPECT_EQ(lesson.pagePictures, (Strings{"p1", "p2"}));
  EXPECT_EQ(lesson.itemCount, 2);
  EXPECT_EQ(lesson.itemSounds, (Strings{"ta,ba,a,ta-ba-a,extra", "ba,ba,ba,ba-ba-ba"}));
  // One list per syllable position, indexed by item: index 0 across the three lists is the first
  // item. Its fourth syllable has no list and is left out, while the sound string above keeps its
  // fifth part.
  EXPECT_EQ(lesson.syllables1, (Strings{"تَ", "بَ"}));
  EXPECT_EQ(lesson.syllables2, (Strings{"بَ", "بَ"}));
  EXPECT_EQ(lesson.syllables3, (Strings{"أَ", "بَ"}));
}

TEST(ReadLesson, LogsTheLoaderLinesInOrder) {
  RecordingLog log;
  catalogue::readLesson(richCatalogue().build(), 0, 1, log);
  EXPECT_EQ(log.lines,
            (Strings{"jml juz: 1", "jml sub juz: 2 index_sub: 0", "jml sub: 2", "sebelum sound",
                     "sesudah sound", "sesudah image", "sebelum sound", "sesudah sound",
                     "sesudah image", "sub: 2", "h1: 2", "h2: 2", "h3: 2"}));
}

struct ReaderCase {
  const char* name;
  std::function<void(fixture::Catalogue&)> breakIt;
  bool throws;
};

// Reading page index 1 also looks up the picture in variant zero of each page, so damage to page 0
// fails this lesson too. The third syllable is looked up as well, so two entries throw. A missing
// sound or content counts as empty instead.
TEST(ReadLesson, CheckedLookUpsThrowUncheckedOnesGiveEmpty) {
  using C = fixture::Catalogue;
  const ReaderCase cases[] = {
      {"picture of another page missing", [](C& c) { (*c.pages[0].variants)[0].fields.clear(); },
       true},
      {"syllable image missing",
       [](C& c) {
         (*(*c.pages[1].variants)[0].items)[0]["sub_content"] =
             engine::ValueVector{engine::ValueMap{{"image", "a"}}, engine::ValueMap{{"image", "b"}},
                                 engine::ValueMap{}};
       },
       true},
      {"two syllables",
       [](C& c) {
         (*(*c.pages[1].variants)[0].items)[0]["sub_content"] = fixture::syllables({"a", "b"});
       },
       true},
      {"nama_sub empty", [](C& c) { c.pages[0].variants->clear(); }, true},
      {"sound missing", [](C& c) { (*(*c.pages[1].variants)[0].items)[0].erase("sound"); }, false},
      {"content missing", [](C& c) { (*c.pages[1].variants)[0].items.reset(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = richCatalogue();
    c.breakIt(tree);
    RecordingLog log;
    if (c.throws) {
      EXPECT_THROW(catalogue::readLesson(tree.build(), 0, 1, log), std::out_of_range) << c.name;
    } else {
      EXPECT_NO_THROW(catalogue::readLesson(tree.build(), 0, 1, log)) << c.name;
    }
  }
}

TEST(ReadLesson, PageIndexIsChecked) {
  RecordingLog log;
  EXPECT_THROW(catalogue::readLesson(richCatalogue().build(), 0, 2, log), std::out_of_range);
  EXPECT_THROW(catalogue::readLesson(engine::ValueVector{}, 0, 0, log), std::out_of_range);
}

// The item keeps its slot: index 1 holds "", so the sounds still line up with the items and the
// syllable lists.
TEST(ReadLesson, MissingSoundGivesAnEmptySoundString) {
  auto tree = richCatalogue();
  (*(*tree.pages[1].variants)[0].items)[1].erase("sound");
  RecordingLog log;
  EXPECT_EQ(catalogue::readLesson(tree.build(), 0, 1, log).itemSounds[1], "");
}

TEST(ReadChapterPages, TakesThePictureOfVariantZeroOfEveryPage) {
  RecordingLog log;
  const auto chapter = catalogue::readChapterPages(richCatalogue().build(), 0, log);
  EXPECT_EQ(chapter.pagePictures, (Strings{"p1", "p2"}));
  EXPECT_EQ(log.lines, (Strings{"jml juz: 1", "juz: 0", "jml sub juz: 2"}));
}

TEST(ReadChapterPages, NeedsTheVolumeAndAPage) {
  RecordingLog log;
  // Index 1 is past the only volume. A catalogue without pages throws too and does not give an
  // empty list of pictures.
  EXPECT_THROW(catalogue::readChapterPages(richCatalogue().build(), 1, log), std::out_of_range);
  EXPECT_THROW(catalogue::readChapterPages(fixture::Catalogue{}.build(), 0, log),
               std::out_of_range);
}

TEST(GameWalk, ReachesEveryVariantAndItem) {
  const auto root = richCatalogue().build();
  const auto& pages = catalogue::volumePages(root, 0);
  ASSERT_EQ(pages.size(), 2u);
  const auto& variants = catalogue::pageVariants(pages[1]);
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_EQ(catalogue::variantItems(variants[0]).size(), 2u);
  EXPECT_EQ(catalogue::variantItems(variants[1]).size(), 5u);
  // A dictionary without the list gives an empty one, so a loop over it runs zero times and
  // nothing throws.
  EXPECT_TRUE(catalogue::pageVariants(engine::ValueMap{}).empty());
  EXPECT_TRUE(catalogue::variantItems(engine::ValueMap{}).empty());
}

TEST(GameWalk, ReadsTheSoundAndTheFirstThreeSyllables) {
  // Kept in a local because item below refers into this tree and must not outlive it.
  const auto root = richCatalogue().build();
  const auto& item =
      catalogue::variantItems(catalogue::pageVariants(root.at(0)["sub_juz"].at(1)).at(0)).at(0);
  const auto read = catalogue::readGameItem(item);
  EXPECT_EQ(read.sound, "ta,ba,a,ta-ba-a,extra");
  EXPECT_EQ(read.syllables, (std::array<std::string, 3>{"تَ", "بَ", "أَ"}));
}

// An entry must exist, but its image may be lacking. With missing = 1 the entries are x, none, x
// and the result is {"x", "", "x"}; with two entries the look-up of the third throws.
TEST(GameWalk, SyllableEntriesAreCheckedTheirImageIsNot) {
  for (std::size_t missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE("syllable " + std::to_string(missing + 1) + " has no image");
    engine::ValueVector entries(3, engine::ValueMap{{"image", "x"}});
    entries[missing] = engine::ValueMap{};
    std::array<std::string, 3> expected{"x", "x", "x"};
    expected[missing] = "";
    const engine::Value item = engine::ValueMap{{"sound", "a,b,c,d"}, {"sub_content", entries}};
    EXPECT_EQ(catalogue::readGameItem(item).syllables, expected) << missing;
  }
  const engine::Value twoSyllables = fixture::item("a,b,c,d", {"a", "b"});
  EXPECT_THROW(catalogue::readGameItem(twoSyllables), std::out_of_range);
}

}  // namespace
