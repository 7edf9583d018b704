// The catalogue shipped in assets/ meets every reader's rules and the teaching conventions of
// tools/make_catalogue.py, and the --check-catalogue command reports on files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/plist.h"
#include "learning/catalogue.h"
#include "learning/catalogue_validator.h"
#include "learning/check_catalogue.h"
#include "play/game_registry.h"
#include "tests/support/game_numbers.h"

namespace {

// Runs the real catalogue through the validator and the readers, and runs the check command on
// that file and on broken ones. One fixture parses the shipped file once and lends its first
// volume to the content tests, which walk from pages through variants to items and syllables. The
// other fixture writes temporary files and removes them after each test. The command tests look at
// the return value and the output stream together: 0 goes with silence, 1 with a message.
const std::string kShippedFile = std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist";

class ShippedCatalogue : public ::testing::Test {
 protected:
  // All tests of the suite read this one tree, so a test that changed it would affect those that
  // run after it.
  static void SetUpTestSuite() { root_ = new engine::Value(engine::readPlistFile(kShippedFile)); }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static const engine::ValueVector& pages() { return catalogue::volumePages(*root_, 0); }

  static engine::Value* root_;
};
engine::Value* ShippedCatalogue::root_ = nullptr;

TEST_F(ShippedCatalogue, BreaksNoRule) {
  // ADD_FAILURE does not end the test, so one run lists every broken rule.
  for (const auto& problem : catalogue::validateCatalogue(*root_, gameDrawRules()))
    ADD_FAILURE() << problem.format();
}

TEST_F(ShippedCatalogue, EveryLessonOpensAndEveryGameDrawsItsWholeRange) {
  const std::size_t n = pages().size();
  for (std::size_t p = 0; p < n; ++p) EXPECT_TRUE(catalogue::lessonCanOpen(*root_, p)) << p;
  // A game that leaves out three pages must be able to draw from 30 of 33; fewer would mean that a
  // page in its range is unfit for it.
  for (const auto& game : gameDrawRules())
    EXPECT_EQ(catalogue::drawablePages(*root_, game).size(), n - game.pagesLeftOut) << game.name;
}

TEST_F(ShippedCatalogue, TeachesTheWholeVolumeInPagesOfSixToTwelveRows) {
  EXPECT_GE(pages().size(), 28u);
  for (std::size_t p = 0; p < pages().size(); ++p) {
    const auto& variants = catalogue::pageVariants(pages()[p]);
    for (const auto& variant : variants) {
      const auto count = catalogue::variantItems(variant).size();
      EXPECT_TRUE(count >= 6 && count <= 12) << "page " << p + 1 << ": " << count << " items";
    }
  }
}

// Each syllable is one Arabic letter (two UTF-8 bytes, U+0600..U+06FF) with fathah U+064E; each
// sound names its three syllables and then the whole row as "one-two-three".
TEST_F(ShippedCatalogue, ItemsAreFathahSyllablesWithConsistentVoiceNames) {
  // The match works on bytes and must cover the whole string, so a syllable is exactly four bytes:
  // ba with fathah is D8 A8 D9 8E.
  const std::regex fathahSyllable("[\xD8\xD9][\x80-\xBF]\xD9\x8E");
  // The hyphen is not allowed in a part, which keeps it free to join the three names in the
  // fourth.
  const std::regex fileSafe("[a-z0-9]+");
  // This map spans all pages, so a name must read the same throughout the volume, whereas `rows`
  // starts afresh on each page and lets a row return on a later one.
  std::map<std::string, std::string> textOfPart;
  for (std::size_t p = 0; p < pages().size(); ++p) {
    std::set<std::string> rows;
    for (const auto& item : catalogue::variantItems(catalogue::pageVariants(pages()[p]).at(0))) {
      const auto read = catalogue::readGameItem(item);
      const auto parts = catalogue::voiceParts(read.sound);
      const std::string where = "page " + std::to_string(p + 1) + " \"" + read.sound + "\"";
      // An ASSERT, because the lines below index parts[0] to parts[3]; a wrong count ends the test
      // here.
      ASSERT_EQ(parts.size(), 4u) << where;
      EXPECT_EQ(parts[3], parts[0] + "-" + parts[1] + "-" + parts[2]) << where;
      EXPECT_TRUE(rows.insert(parts[3]).second) << where << " appears twice on its page";
      for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_TRUE(std::regex_match(parts[s], fileSafe)) << where;
        EXPECT_TRUE(std::regex_match(read.syllables[s], fathahSyllable)) << where;
        // emplace keeps an existing entry, so known->second is the text from the name's first
        // appearance, and a later different text fails the comparison.
        const auto [known, added] = textOfPart.emplace(parts[s], read.syllables[s]);
        EXPECT_EQ(known->second, read.syllables[s])
            << where << ": " << parts[s] << " read two ways";
      }
    }
  }
  EXPECT_EQ(textOfPart.size(), 28u) << "alif and the 27 letters after it";
}

class CheckCatalogueCommand : public ::testing::Test {
 protected:
  // The name joins the process id and the test name, so tests running in parallel do not overwrite
  // each other's files. A second call within one test would reuse the same path. The temporary
  // stream closes at the end of its statement, so the text is written out before the path is
  // returned.
  std::string write(const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("check-catalogue-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".plist");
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
  const std::string file = write(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
      "<key>sub_juz</key><array><dict><key>nama_sub</key><array><dict>"
      "<key>content</key><array/></dict></array></dict></array></dict></array></plist>\n");
  std::ostringstream out;
  // The rules come from a test constant instead of gameDrawRules(), because the expected text
  // spells out the games and their minimums.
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
  // The expected text is taken from the reader itself, so rewording its message does not break
  // this test. If the reader did not throw, `expected` would stay empty and the ASSERT below would
  // stop the test.
  try {
    engine::readPlistFile(file);
  } catch (const engine::PlistError& error) {
    expected = std::string(error.what()) + "\n";
  }
  ASSERT_NE(expected, "");
  std::ostringstream out;
  EXPECT_EQ(catalogue::checkCatalogueCommand(file, out, gameDrawRules()), 1);
  EXPECT_EQ(out.str(), expected);
}

TEST_F(CheckCatalogueCommand, MissingFileIsReportedNotThrown) {
  std::ostringstream out;
  EXPECT_EQ(catalogue::checkCatalogueCommand("/nonexistent/data.plist", out, gameDrawRules()), 1);
  // Only the path is looked for, which leaves the wording of the message free.
  EXPECT_NE(out.str().find("/nonexistent/data.plist"), std::string::npos) << out.str();
}

}  // namespace
