// The catalogue shipped in assets/ meets every reader's rules and the teaching conventions of
// tools/make_catalogue.py, and the --check-catalogue command reports on files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets.h"
#include "engine/plist.h"
#include "learning/catalogue.h"
#include "learning/catalogue_validator.h"
#include "learning/check_catalogue.h"
#include "play/game_registry.h"
#include "tests/support/game_numbers.h"
#include "tests/support/recording_log.h"

namespace {

// Runs the real data file through the validator, the lesson and game readers and the command-line
// check, so a slip in the data fails here before a child meets it. The first fixture parses the
// file once and its tests read that one tree; the second writes small damaged files and compares
// the exit code and printed text. The teaching checks walk volumes, pages and rows in order,
// carrying forward what earlier pages taught, so moving a page can fail a later one.
const std::string kShippedFile = std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist";

class ShippedCatalogue : public ::testing::Test {
 protected:
  // Parsed once for the whole suite, so the tests share this tree and must leave it unchanged.
  static void SetUpTestSuite() { root_ = new engine::Value(engine::readPlistFile(kShippedFile)); }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // Index 0 is the first volume, so the tests built on this helper say nothing about later ones.
  // The reference points into root_ and ends with it.
  static const engine::ValueVector& pages() { return catalogue::volumePages(*root_, 0); }

  static engine::Value* root_;
};
engine::Value* ShippedCatalogue::root_ = nullptr;

TEST_F(ShippedCatalogue, BreaksNoRule) {
  for (const auto& problem : catalogue::validateCatalogue(*root_, gameDrawRules()))
    ADD_FAILURE() << problem.format();
}

TEST_F(ShippedCatalogue, EveryLessonOpensAndEveryGameDrawsItsWholeRange) {
  const std::size_t n = pages().size();
  for (std::size_t p = 0; p < n; ++p) EXPECT_TRUE(catalogue::lessonCanOpen(*root_, p)) << p;
  // A game must be able to draw from every page except the number it leaves out: with 28 pages and
  // pagesLeftOut 3, exactly 25.
  for (const auto& game : gameDrawRules())
    EXPECT_EQ(catalogue::drawablePages(*root_, game).size(), n - game.pagesLeftOut) << game.name;
}

TEST_F(ShippedCatalogue, TeachesTheWholeVolumeInPagesOfSixToTwelveRows) {
  EXPECT_GE(pages().size(), 28u);
  for (std::size_t p = 0; p < pages().size(); ++p) {
    const auto& variants = catalogue::pageVariants(pages()[p]);
    // Every variant is counted here, while the tests further down read variant 0 of each page.
    for (const auto& variant : variants) {
      const auto count = catalogue::variantItems(variant).size();
      EXPECT_TRUE(count >= 6 && count <= 12) << "page " << p + 1 << ": " << count << " items";
    }
  }
}

// Each syllable is one Arabic letter (two UTF-8 bytes, U+0600..U+06FF) with fathah U+064E; each
// sound names its three syllables and then the whole row as "one-two-three".
TEST_F(ShippedCatalogue, ItemsAreFathahSyllablesWithConsistentVoiceNames) {
  // The pattern works on bytes, not characters: one lead byte, one continuation byte, then D9 8E
  // for the fathah. Ba with fathah is D8 A8 D9 8E and matches; a bare letter or two letters do
  // not, since regex_match needs the whole text.
  const std::regex fathahSyllable("[\xD8\xD9][\x80-\xBF]\xD9\x8E");
  // A hyphen is not allowed inside a part, because the hyphen is what separates the three parts in
  // the whole row's name.
  const std::regex fileSafe("[a-z0-9]+");
  std::map<std::string, std::string> textOfPart;
  for (std::size_t p = 0; p < pages().size(); ++p) {
    std::set<std::string> rows;
    for (const auto& item : catalogue::variantItems(catalogue::pageVariants(pages()[p]).at(0))) {
      const auto read = catalogue::readGameItem(item);
      const auto parts = catalogue::voiceParts(read.sound);
      const std::string where = "page " + std::to_string(p + 1) + " \"" + read.sound + "\"";
      // Stops the test at once on a wrong count, since the lines below index parts 0 to 3.
      ASSERT_EQ(parts.size(), 4u) << where;
      EXPECT_EQ(parts[3], parts[0] + "-" + parts[1] + "-" + parts[2]) << where;
      EXPECT_TRUE(rows.insert(parts[3]).second) << where << " appears twice on its page";
      for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_TRUE(std::regex_match(parts[s], fileSafe)) << where;
        EXPECT_TRUE(std::regex_match(read.syllables[s], fathahSyllable)) << where;
        // emplace leaves an existing entry alone and returns it, so the first text seen for a
        // voice becomes the reference for every later use of that voice, on any page.
        const auto [known, added] = textOfPart.emplace(parts[s], read.syllables[s]);
        EXPECT_EQ(known->second, read.syllables[s])
            << where << ": " << parts[s] << " read two ways";
      }
    }
  }
  EXPECT_EQ(textOfPart.size(), 28u) << "alif and the 27 letters after it";
}

// The teaching rules of tools/make_catalogue.py over every volume. A reading is a syllable's
// text (joiners left out) and whether its row is written joined. Each page's picture name says
// what the page introduces: "huruf-alif-ba" (fathah, letters apart), "jilid2-sambung-ba-ta-tsa"
// (fathah in joined words), "jilid2-panjang-..." (the long fathah), "jilid3-kasroh-..." (kasrah,
// apart), "jilid3-kasroh-sambung-..." and "jilid3-kasroh-panjang-..." (kasrah and the long
// kasrah, joined); a page "...ulangan-..." reviews and introduces nothing.
const std::string kJoiner = "\u200d";

// Works on its own copy. Each pass erases one whole joiner, three bytes in UTF-8, so the loop
// ends; a middle piece of joiner, letter, vowel, joiner shrinks from 10 bytes to 4.
std::string withoutJoiners(std::string text) {
  for (auto at = text.find(kJoiner); at != std::string::npos; at = text.find(kJoiner))
    text.erase(at, kJoiner.size());
  return text;
}

struct Kind {
  const char* name;  // in the picture name, after "jilidN-"
  // The ending that each reading introduced by such a page must have, once joiners are removed.
  const char* vowel;
  bool joined;
};
// Longest names first: "kasroh-sambung" before "kasroh".
const Kind kKinds[] = {
    {"kasroh-sambung", "\u0650", true}, {"kasroh-panjang", "\u0650\u064a\u0652", true},
    {"kasroh", "\u0650", false},        {"sambung", "\u064e", true},
    {"panjang", "\u064e\u0627", true},  {"huruf", "\u064e", false},
};

// What one volume must satisfy as a whole; both page limits are inclusive.
struct VolumeRules {
  std::size_t volume;  // 0-based
  std::size_t leastPages, mostPages;
  std::regex syllable;  // what every syllable's text is, joiners left out
  bool joinedRows;      // whether any row is written joined
};

TEST_F(ShippedCatalogue, EveryVolumeTeachesItsReadingsInOrderAndEveryPageWhatItSays) {
  const std::string letter = "[\xD8\xD9][\x80-\xBF]", fathah = "\xD9\x8E", kasrah = "\xD9\x90",
                    alif = "\xD8\xA7", yaSukun = "\xD9\x8A\xD9\x92";
  // Each volume widens the pattern of the one before: short fathah, then an optional alif after
  // it, then kasrah with an optional ya and sukun. The parentheses matter, because without them
  // the question mark would apply to the last byte of a two-byte letter only.
  const VolumeRules volumes[] = {
      {0, 28, 40, std::regex(letter + fathah), false},
      {1, 26, 32, std::regex(letter + fathah + "(" + alif + ")?"), true},
      {2, 26, 32,
       std::regex(letter + "(" + fathah + "(" + alif + ")?|" + kasrah + "(" + yaSukun + ")?)"),
       true},
  };
  ASSERT_EQ(root_->asArray().size(), std::size(volumes));
  // Kept across volumes, and keyed by text and joined form together. Ba with fathah learnt apart
  // in volume 1 is therefore new again when it first appears in a joined row.
  std::set<std::pair<std::string, bool>> known;  // readings taught by earlier pages
  for (const auto& rules : volumes) {
    const auto& volumePages = catalogue::volumePages(*root_, rules.volume);
    EXPECT_GE(volumePages.size(), rules.leastPages) << "volume " << rules.volume + 1;
    EXPECT_LE(volumePages.size(), rules.mostPages) << "volume " << rules.volume + 1;
    // Starts afresh for each volume, so a voice name must keep one text within a volume but may
    // have another text in the next.
    std::map<std::string, std::string> textOfPart;
    bool anyJoined = false;
    for (std::size_t p = 0; p < volumePages.size(); ++p) {
      const auto& variant = catalogue::pageVariants(volumePages[p]).at(0);
      std::string picture = variant["image_sub"].asString();
      const std::string where =
          "volume " + std::to_string(rules.volume + 1) + ", page " + std::to_string(p + 1);
      std::set<std::pair<std::string, bool>> introduced;
      const auto itemCount = catalogue::variantItems(variant).size();
      EXPECT_TRUE(itemCount >= 6 && itemCount <= 12) << where << ": " << itemCount << " items";
      for (const auto& item : catalogue::variantItems(variant)) {
        const auto read = catalogue::readGameItem(item);
        const auto parts = catalogue::voiceParts(read.sound);
        ASSERT_EQ(parts.size(), 4u) << where;
        EXPECT_EQ(parts[3], parts[0] + "-" + parts[1] + "-" + parts[2]) << where;
        // Decided for the whole row: one joiner in any of the three syllables makes all three
        // count as joined readings.
        const bool joined =
            std::any_of(read.syllables.begin(), read.syllables.end(),
                        [](const std::string& t) { return t.find(kJoiner) != std::string::npos; });
        anyJoined = anyJoined || joined;
        for (std::size_t s = 0; s < 3; ++s) {
          const std::string text = withoutJoiners(read.syllables[s]);
          EXPECT_TRUE(std::regex_match(text, rules.syllable)) << where << " " << parts[s];
          // A piece joined to the next one ends with a joiner, and the next starts with one.
          if (s < 2) {
            // Rows written apart pass as well, since both sides are then false.
            EXPECT_EQ(read.syllables[s].ends_with(kJoiner),
                      read.syllables[s + 1].starts_with(kJoiner))
                << where << " " << parts[3];
          }
          EXPECT_EQ(textOfPart.emplace(parts[s], text).first->second, text)
              << where << ": " << parts[s] << " read two ways";
          // known is not extended until the page is finished, and introduced is a set, so a new
          // reading repeated on the page counts once.
          if (!known.contains({text, joined})) introduced.insert({text, joined});
        }
      }
      // "jilid2-sambung-ba-ta-tsa" becomes "sambung-ba-ta-tsa". Volume 1 names carry no such
      // prefix and would lose their kind if cut here.
      if (rules.volume > 0) picture = picture.substr(picture.find('-') + 1);  // "jilidN-"
      const Kind* kind = nullptr;
      for (const auto& k : kKinds) {
        // The first match wins, and "kasroh-" also begins "kasroh-sambung-ba", which is why the
        // order of kKinds matters.
        if (picture.starts_with(std::string(k.name) + "-")) {
          kind = &k;
          break;
        }
      }
      // Review pages come here even if a kind matched. A name that fits neither a kind nor a
      // review also lands here and fails the next check, so a misspelt picture name cannot slip
      // through.
      if (picture.find("ulangan") != std::string::npos || !kind) {
        EXPECT_NE(picture.find("ulangan"), std::string::npos) << where << ": " << picture;
        EXPECT_EQ(introduced.size(), 0u) << where << " reviews, yet reads something new";
      } else {
        const std::string letters = picture.substr(std::string(kind->name).size() + 1);
        // Hyphens plus one gives the number of letters: "ba-ta-tsa" has two hyphens, so three
        // readings must be new.
        EXPECT_EQ(introduced.size(), std::count(letters.begin(), letters.end(), '-') + 1u)
            << where << ": " << picture << " introduces as many readings as it names letters";
        for (const auto& [text, joined] : introduced) {
          EXPECT_EQ(joined, kind->joined) << where << " " << text;
          // The ending tells short from long: a long fathah ends in alif, so it fails on a
          // "sambung" page, and a short one fails on a "panjang" page.
          EXPECT_TRUE(text.ends_with(kind->vowel)) << where << " " << text;
        }
      }
      // Added even when the page failed its checks, so one bad page does not make later pages
      // report the same readings as new.
      known.insert(introduced.begin(), introduced.end());
    }
    // Checked both ways: volume 1 must have no joined row, and volumes 2 and 3 at least one.
    EXPECT_EQ(anyJoined, rules.joinedRows) << "volume " << rules.volume + 1;
  }
}

// Every page picture and every voice of every volume, in its volume's folder, is in the tree.
TEST_F(ShippedCatalogue, EveryReadingHasItsVoiceAndEveryPageItsPictureInTheBuiltTree) {
  testing_support::RecordingLog log;
  const engine::Assets tree({HIJAIYAH_ASSET_DIR}, log);
  std::ostringstream out;
  // Passing the tree adds the check for picture and voice files; the calls without it look at the
  // catalogue alone.
  EXPECT_EQ(catalogue::checkCatalogueCommand(kShippedFile, out, gameDrawRules(), &tree), 0);
  EXPECT_EQ(out.str(), "");
}

class CheckCatalogueCommand : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    // Process id and test name keep tests running side by side from sharing a file. A second write
    // in the same test would replace the first.
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("check-catalogue-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".plist");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the command reads it.
    std::ofstream(path) << text;
    written_.push_back(path);
    return path.string();
  }
  void TearDown() override {
    for (const auto& path : written_) std::filesystem::remove(path);
  }

  std::vector<std::filesystem::path> written_;
};

TEST_F(CheckCatalogueCommand, SoundFileGivesZeroAndNoOutput) {
  std::ostringstream out;
  EXPECT_EQ(catalogue::checkCatalogueCommand(kShippedFile, out, gameDrawRules()), 0);
  EXPECT_EQ(out.str(), "");
}

TEST_F(CheckCatalogueCommand, BrokenFileGivesOneLinePerBrokenRule) {
  // One volume, one page and one variant with empty content and no picture, which breaks a rule at
  // volume level and two at variant level.
  const std::string file = write(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
      "<key>sub_juz</key><array><dict><key>nama_sub</key><array><dict>"
      "<key>content</key><array/></dict></array></dict></array></dict></array></plist>\n");
  std::ostringstream out;
  // Uses a fixed set of game rules, because the expected text below spells out game names and
  // numbers.
  EXPECT_EQ(catalogue::checkCatalogueCommand(file, out, testing_support::kFourGamesRules), 1);
  EXPECT_EQ(out.str(),
            file +
                ": volume 1: has 1 page, needs 4: Play3 draws only from the pages before the "
                "last three\n" +
                file + ": volume 1, page 1, variant 1: has no \"image_sub\"\n" + file +
                ": volume 1, page 1, variant 1: content has 0 items, needs 1 for the lesson, 3 "
                "for Play1 and Play2, 6 for Play4\n");
}

TEST_F(CheckCatalogueCommand, MalformedFileGivesTheReadersMessage) {
  const std::string file = write("<plist><array><dict></array></plist>");
  std::string expected;
  try {
    engine::readPlistFile(file);
  } catch (const engine::PlistError& error) {
    expected = std::string(error.what()) + "\n";
  }
  // Guards against the reader accepting the text, which would leave expected empty and the
  // comparison below meaningless.
  ASSERT_NE(expected, "");
  std::ostringstream out;
  EXPECT_EQ(catalogue::checkCatalogueCommand(file, out, gameDrawRules()), 1);
  EXPECT_EQ(out.str(), expected);
}

TEST_F(CheckCatalogueCommand, MissingFileIsReportedNotThrown) {
  std::ostringstream out;
  EXPECT_EQ(catalogue::checkCatalogueCommand("/nonexistent/data.plist", out, gameDrawRules()), 1);
  // Only the path is required in the output, so the wording of the message may change.
  EXPECT_NE(out.str().find("/nonexistent/data.plist"), std::string::npos) << out.str();
}

}  // namespace
