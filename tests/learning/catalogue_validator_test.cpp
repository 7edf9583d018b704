/*
 * Holds the catalogue checks to exact results on small trees. Most cases take the sound fixture,
 * break something and compare the lines of validateCatalogue in full, so a missing line and an
 * extra one both fail. lessonCanOpen and drawablePages are asked about trees of the same kind, to
 * show which pages a lesson or a game can still use. The last two tests put real files in a
 * temporary folder and let findMissingFiles look for the ones the catalogue names. Indices in the
 * code count from 0, places in the messages from 1.
 */
#include "learning/catalogue_validator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "catalogue_fixture.h"
#include "engine/assets.h"
#include "tests/support/game_numbers.h"

namespace {

using Strings = std::vector<std::string>;
using Pages = std::vector<std::size_t>;
using C = fixture::Catalogue;
// The checks know no game by name: they are held to the four games' rules.
constexpr const auto& kGames = testing_support::kFourGamesRules;

Strings formatted(const std::vector<catalogue::CatalogueProblem>& problems) {
  Strings lines;
  for (const auto& problem : problems) lines.push_back(problem.format());
  return lines;
}

// itemAt(c, 2, 0, 1) is what a message calls "page 3, variant 1, item 2". The page's variants and
// the variant's items must be present, since neither is tested here. The reference points into c,
// so a write through it changes the tree.
engine::ValueMap& itemAt(C& c, std::size_t page, std::size_t variant, std::size_t item) {
  return (*(*c.pages[page].variants)[variant].items)[item];
}

TEST(ValidateCatalogue, SoundCatalogueHasNoProblem) {
  const auto root = fixture::sound().build();
  EXPECT_EQ(formatted(catalogue::validateCatalogue(root, kGames)), Strings{});
  for (std::size_t p = 0; p < 4; ++p) EXPECT_TRUE(catalogue::lessonCanOpen(root, p)) << p;
  EXPECT_FALSE(catalogue::lessonCanOpen(root, 4));
  EXPECT_EQ(catalogue::drawablePages(root, kGames[0]), (Pages{0, 1, 2, 3}));
  EXPECT_EQ(catalogue::drawablePages(root, kGames[1]), (Pages{0, 1, 2, 3}));
  // The third game draws only from the pages before the last three: 4 - 3 leaves one page, index
  // 0.
  EXPECT_EQ(catalogue::drawablePages(root, kGames[2]), (Pages{0}));
  EXPECT_EQ(catalogue::drawablePages(root, kGames[3]), (Pages{0, 1, 2, 3}));
}

TEST(ValidateCatalogue, ExtraKeysAndSyllablesAreIgnored) {
  auto c = fixture::sound();
  c.pages[0].fields["title"] = "Bab 1";
  (*c.pages[0].variants)[0].fields["note"] = 7;
  itemAt(c, 0, 0, 0)["colour"] = "red";
  itemAt(c, 0, 0, 1)["sub_content"] = fixture::syllables({"a", "b", "c", "d"});
  // Entries after the third are never read, whatever they hold.
  itemAt(c, 0, 0, 3)["sub_content"] =
      engine::ValueVector{engine::ValueMap{{"image", "a"}}, engine::ValueMap{{"image", "b"}},
                          engine::ValueMap{{"image", "c"}}, "not a syllable"};
  // Four parts are needed and this gives five, so the count is a minimum and not an exact number.
  itemAt(c, 0, 0, 2)["sound"] = "a,b,c,d,e";
  EXPECT_EQ(formatted(catalogue::validateCatalogue(c.build(), kGames)), Strings{});
}

struct BrokenCase {
  const char* name;
  std::function<void(C&)> breakIt;
  Strings problems;
};

// A missing part gives one line for itself and none for what would lie below it: a page without
// "nama_sub" is not also blamed for its picture or items. Faults side by side are reported
// separately, so an empty item gives two lines, one for its sound and one for its syllables.
TEST(ValidateCatalogue, ReportsEachBrokenRuleWithItsPlace) {
  // A content line names only the readers that fall short. Four items on page 1 are enough for the
  // lesson (1) and for Play1 and Play2 (3), so only the need for 6 is named. On page 4 Play3 is
  // left out because it does not draw there, and the line for a second variant does not mention
  // the lesson, which reads the first variant only.
  const BrokenCase cases[] = {
      {"volume of three pages",
       [](C& c) { c.pages.pop_back(); },
       {"volume 1: has 3 pages, needs 4: Play3 draws only from the pages before the last three"}},
      {"page without nama_sub",
       [](C& c) { c.pages[1].variants.reset(); },
       {"volume 1, page 2: has no \"nama_sub\""}},
      {"page with empty nama_sub",
       [](C& c) { c.pages[1].variants->clear(); },
       {"volume 1, page 2: \"nama_sub\" is empty, needs at least 1 variant"}},
      {"nama_sub not an array",
       [](C& c) { c.pages[3].fields["nama_sub"] = "x"; },
       {"volume 1, page 4: \"nama_sub\" is a string, needs an array"}},
      {"missing image_sub",
       [](C& c) { (*c.pages[2].variants)[0].fields.clear(); },
       {"volume 1, page 3, variant 1: has no \"image_sub\""}},
      {"image_sub of a later variant is not needed",
       [](C& c) {
         // Six items satisfy the games that read this variant, so the missing picture is the one
         // thing under test.
         c.pages[2].variants->push_back(fixture::variant("x", 6));
         c.pages[2].variants->back().fields.clear();
       },
       {}},
      {"image_sub not a string",
       [](C& c) { (*c.pages[0].variants)[0].fields["image_sub"] = 3; },
       {"volume 1, page 1, variant 1: \"image_sub\" is an integer, needs a string"}},
      {"missing content",
       [](C& c) { (*c.pages[0].variants)[0].items.reset(); },
       {"volume 1, page 1, variant 1: has no \"content\""}},
      {"four items on page 1",
       [](C& c) { (*c.pages[0].variants)[0].items->resize(4); },
       {"volume 1, page 1, variant 1: content has 4 items, needs 6 for Play3 and Play4"}},
      {"two items on the last page",
       [](C& c) { (*c.pages[3].variants)[0].items->resize(2); },
       {"volume 1, page 4, variant 1: content has 2 items, needs 3 for Play1 and Play2, 6 for "
        "Play4"}},
      {"no items on page 1",
       [](C& c) { (*c.pages[0].variants)[0].items->clear(); },
       {"volume 1, page 1, variant 1: content has 0 items, needs 1 for the lesson, 3 for Play1 "
        "and Play2, 6 for Play3 and Play4"}},
      {"second variant without items",
       [](C& c) { c.pages[1].variants->push_back(fixture::variant("x", 0)); },
       {"volume 1, page 2, variant 2: content has 0 items, needs 3 for Play1 and Play2, 6 for "
        "Play4"}},
      {"short sound string",
       [](C& c) { itemAt(c, 2, 0, 1)["sound"] = "a,ba,ba"; },
       {"volume 1, page 3, variant 1, item 2: sound \"a,ba,ba\" has 3 voice parts, needs 4"}},
      {"missing sound",
       [](C& c) { itemAt(c, 0, 0, 5).erase("sound"); },
       {"volume 1, page 1, variant 1, item 6: has no \"sound\""}},
      {"sound not a string",
       [](C& c) { itemAt(c, 0, 0, 0)["sound"] = 12; },
       {"volume 1, page 1, variant 1, item 1: \"sound\" is an integer, needs a string"}},
      {"missing sub_content",
       [](C& c) { itemAt(c, 1, 0, 0).erase("sub_content"); },
       {"volume 1, page 2, variant 1, item 1: has no \"sub_content\""}},
      {"two syllables",
       [](C& c) {
         itemAt(c, 1, 0, 3)["sub_content"] = fixture::syllables({"a", "b"});
       },
       {"volume 1, page 2, variant 1, item 4: sub_content has 2 syllables, needs 3"}},
      {"syllable without image",
       [](C& c) {
         // The third entry is a dictionary but has another key. A place goes no deeper than the
         // item, so the number of the syllable is in the text after the colon.
         itemAt(c, 3, 0, 2)["sub_content"] =
             engine::ValueVector{engine::ValueMap{{"image", "a"}}, engine::ValueMap{{"image", "b"}},
                                 engine::ValueMap{{"picture", "c"}}};
       },
       {"volume 1, page 4, variant 1, item 3: syllable 3 has no \"image\""}},
      {"syllable not a dictionary",
       [](C& c) {
         itemAt(c, 3, 0, 0)["sub_content"] = engine::ValueVector{
             "a", engine::ValueMap{{"image", "b"}}, engine::ValueMap{{"image", "c"}}};
       },
       {"volume 1, page 4, variant 1, item 1: syllable 1 is a string, needs a dictionary"}},
      {"empty item",
       [](C& c) { itemAt(c, 0, 0, 0) = {}; },
       {"volume 1, page 1, variant 1, item 1: has no \"sound\"",
        "volume 1, page 1, variant 1, item 1: has no \"sub_content\""}},
      {"several at once, in tree order",
       [](C& c) {
         // Page 3 is broken before page 1, yet page 1 is expected first: the lines follow the tree
         // and not the order of the changes.
         itemAt(c, 2, 0, 0)["sound"] = "a";
         (*c.pages[0].variants)[0].fields.clear();
       },
       {"volume 1, page 1, variant 1: has no \"image_sub\"",
        "volume 1, page 3, variant 1, item 1: sound \"a\" has 1 voice part, needs 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = fixture::sound();
    c.breakIt(tree);
    EXPECT_EQ(formatted(catalogue::validateCatalogue(tree.build(), kGames)), c.problems) << c.name;
  }
}

// The check stops at the first level that does not fit, with one line. The other two functions
// must answer false and an empty list for the same trees, without throwing.
TEST(ValidateCatalogue, RootAndVolumeShapes) {
  const std::pair<engine::Value, Strings> cases[] = {
      {engine::ValueMap{}, {"the root is a dictionary, needs an array of volumes"}},
      {engine::ValueVector{}, {"the root holds no volume, needs volume 1"}},
      {engine::ValueVector{"juz"}, {"volume 1: is a string, needs a dictionary"}},
      {engine::ValueVector{engine::ValueMap{}}, {"volume 1: has no \"sub_juz\""}},
      {engine::ValueVector{engine::ValueMap{{"sub_juz", engine::ValueVector{}}}},
       {"volume 1: has 0 pages, needs 4: Play3 draws only from the pages before the last three"}},
  };
  for (const auto& [root, problems] : cases) {
    SCOPED_TRACE(problems.front());
    EXPECT_EQ(formatted(catalogue::validateCatalogue(root, kGames)), problems);
    EXPECT_FALSE(catalogue::lessonCanOpen(root, 0));
    EXPECT_EQ(catalogue::drawablePages(root, kGames[0]), Pages{});
  }
}

// Every volume is held to the same rules, and a broken one stops only the readers of its own
// pages: volume 1's lessons and draws go on beside a broken volume 2.
TEST(ValidateCatalogue, EveryVolumeIsCheckedAndStopsOnlyItself) {
  auto broken = fixture::sound();
  itemAt(broken, 1, 0, 0)["sound"] = "a,b";
  struct Case {
    engine::Value volume;
    Strings problems;
    Pages drawnFromIt;
  };
  const Case laterVolumes[] = {
      {"not a volume", {"volume 2: is a string, needs a dictionary"}, {}},
      {broken.build().asArray().front(),
       {"volume 2, page 2, variant 1, item 1: sound \"a,b\" has 2 voice parts, needs 4"},
       {0, 2, 3}},
  };
  for (const auto& [volume, problems, drawnFromIt] : laterVolumes) {
    SCOPED_TRACE(problems.front());
    auto root = fixture::sound().build().asArray();
    root.push_back(volume);
    EXPECT_EQ(formatted(catalogue::validateCatalogue(root, kGames)), problems);
    // Without a third argument volume index 0 is asked; with 1 the same page index is asked in the
    // broken volume.
    EXPECT_TRUE(catalogue::lessonCanOpen(root, 1));
    EXPECT_FALSE(catalogue::lessonCanOpen(root, 1, 1));
    EXPECT_EQ(catalogue::drawablePages(root, kGames[0]), (Pages{0, 1, 2, 3}));
    EXPECT_EQ(catalogue::drawablePages(root, kGames[0], 1), drawnFromIt);
  }
}

struct ReachCase {
  const char* name;
  std::function<void(C&)> breakIt;
  std::vector<bool> lessonOpens;  // per page
  // Page indices from 0. play1 serves for the second game too, whose expected pages are the same
  // in each case.
  Pages play1, play3, play4;
};

// A lesson needs the picture of every page, but the items of its own page's first variant only; a
// game needs no picture, but the items of every variant on a page it draws from. So the missing
// picture on page 3 closes all four lessons and leaves the draws whole, while the short sound in a
// later variant leaves the lessons open and takes page 1 out of the draws.
TEST(ValidateCatalogue, BrokenRulesStopOnlyTheReadersThatReadThem) {
  // Counts decide per game: with four items, page 1 stays open to Play1, which needs 3, and is
  // lost to Play3 and Play4, which need 6. With three pages, 3 - 3 leaves Play3 nothing, while the
  // others draw from all three.
  const ReachCase cases[] = {
      {"short sound on page 3",
       [](C& c) { itemAt(c, 2, 0, 0)["sound"] = "a,b"; },
       {true, true, false, true},
       {0, 1, 3},
       {0},
       {0, 1, 3}},
      {"short sound in a later variant of page 1",
       [](C& c) {
         // Six items meet the count of each game, so only the short sound can take page index 0
         // away; Play3 had no other page and is left with none.
         c.pages[0].variants->push_back(fixture::variant("x", 6));
         itemAt(c, 0, 1, 4)["sound"] = "a,b";
       },
       {true, true, true, true},
       {1, 2, 3},
       {},
       {1, 2, 3}},
      {"picture missing on page 3",
       [](C& c) { (*c.pages[2].variants)[0].fields.clear(); },
       {false, false, false, false},
       {0, 1, 2, 3},
       {0},
       {0, 1, 2, 3}},
      {"four items on page 1",
       [](C& c) { (*c.pages[0].variants)[0].items->resize(4); },
       {true, true, true, true},
       {0, 1, 2, 3},
       {},
       {1, 2, 3}},
      {"three pages",
       [](C& c) { c.pages.pop_back(); },
       {true, true, true},
       {0, 1, 2},
       {},
       {0, 1, 2}},
      {"page 2 without variants",
       [](C& c) { c.pages[1].variants->clear(); },
       {false, false, false, false},
       {0, 2, 3},
       {0},
       {0, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = fixture::sound();
    c.breakIt(tree);
    const auto root = tree.build();
    for (std::size_t p = 0; p < c.lessonOpens.size(); ++p) {
      EXPECT_EQ(catalogue::lessonCanOpen(root, p), c.lessonOpens[p]) << c.name << " page " << p;
    }
    EXPECT_EQ(catalogue::drawablePages(root, kGames[0]), c.play1) << c.name;
    EXPECT_EQ(catalogue::drawablePages(root, kGames[1]), c.play1) << c.name;
    EXPECT_EQ(catalogue::drawablePages(root, kGames[2]), c.play3) << c.name;
    EXPECT_EQ(catalogue::drawablePages(root, kGames[3]), c.play4) << c.name;
  }
}

// Levels that are not set are left out of the line, and a place with none set gives the bare text
// without a colon. Index 2 is written as page 3.
TEST(CatalogueProblem, FormatsOneBasedPlaces) {
  const std::pair<catalogue::CataloguePlace, std::string> cases[] = {
      {{}, "text"},
      {{.volume = 0}, "volume 1: text"},
      {{.volume = 0, .page = 2}, "volume 1, page 3: text"},
      {{.volume = 0, .page = 2, .variant = 0, .item = 1},
       "volume 1, page 3, variant 1, item 2: text"},
  };
  for (const auto& [place, line] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ((catalogue::CatalogueProblem{place, "text"}.format()), line);
  }
}

class MissingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's folder.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("catalogue-files-" + std::to_string(::getpid()));
    // Clears what a run that ended before TearDown may have left under the same number; a file
    // from it would hide a missing one.
    std::filesystem::remove_all(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void addAsset(const std::string& name) {
    const auto path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // check. One byte is enough, as only presence is tested.
    std::ofstream(path) << "x";
  }

  std::filesystem::path root_;
};

TEST_F(MissingFiles, ReportsEachMissingFileOnceAtItsFirstPlace) {
  for (const char* name : {"belajar/p1.png", "belajar/p2.png", "belajar/p4.png", "sound/juz1/a.mp3",
                           "sound/juz1/ba.mp3", "sound/juz1/a-ba-ta.mp3"}) {
    addAsset(name);
  }
  auto tree = fixture::sound();
  // The fourth part has no file and is reported; the fifth has none either but is not looked for,
  // since only the first four parts count.
  itemAt(tree, 1, 0, 2)["sound"] = "a,ba,ba,a-ba-ba,never-played";
  fixture::RecordingLog log;
  const engine::Assets assets({root_.string()}, log);
  EXPECT_EQ(formatted(catalogue::findMissingFiles(tree.build(), assets)),
            (Strings{"volume 1, page 1, variant 1, item 1: voice file sound/juz1/ta.mp3 is missing",
                     "volume 1, page 2, variant 1, item 3: voice file sound/juz1/a-ba-ba.mp3 is "
                     "missing",
                     "volume 1, page 3, variant 1: picture belajar/p3.png is missing"}));
}

// Each volume's voices are in a folder of its own: the same part name in two volumes is two
// files.
TEST_F(MissingFiles, LooksForEachVolumesVoicesInItsOwnFolder) {
  for (const char* name : {"belajar/p1.png", "belajar/p2.png", "belajar/p3.png", "belajar/p4.png",
                           "sound/juz1/a.mp3", "sound/juz1/ba.mp3", "sound/juz1/ta.mp3",
                           "sound/juz1/a-ba-ta.mp3", "sound/juz2/a.mp3", "sound/juz2/ba.mp3"}) {
    addAsset(name);
  }
  auto root = fixture::sound().build().asArray();
  const engine::Value first = root.front();
  // The second volume is a copy of the first, so the voice folder is the only difference. Pictures
  // are not kept per volume: the four under belajar serve both.
  root.push_back(first);
  fixture::RecordingLog log;
  const engine::Assets assets({root_.string()}, log);
  EXPECT_EQ(formatted(catalogue::findMissingFiles(root, assets)),
            (Strings{"volume 2, page 1, variant 1, item 1: voice file sound/juz2/ta.mp3 is missing",
                     "volume 2, page 1, variant 1, item 1: voice file sound/juz2/a-ba-ta.mp3 is "
                     "missing"}));
}

}  // namespace
