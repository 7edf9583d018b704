/*
 * Checks how questions are drawn from a catalogue: which page, items and slot come out, what is
 * logged, and when no game can be opened. A test builds a harness, then passes loadData either a
 * source from wholeCatalogue, which is put together directly, or one from openGameCatalogue, which
 * can come back empty. The seeded tests run a second std::mt19937 beside the harness's generator
 * and repeat the expected calls on it, so the two agree only while the number, order and ranges of
 * the draws match. The closing tests cover the page weights that tilt the draw towards some pages.
 */
#include "play/question_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <stdexcept>

#include "../learning/lesson_harness.h"
#include "engine/plist.h"
#include "learning/catalogue.h"
#include "shell/stored_keys.h"
#include "tests/support/registered_game.h"

namespace {

using lesson_testing::catalogueOf;
using lesson_testing::LessonHarness;
using lesson_testing::plistText;

// Applies the row's own drawing rule to the pages but leaves the weights empty, so tests using it
// get the unweighted draw unless they fill the weights in themselves.
GameCatalogue wholeCatalogue(const engine::Value& root, const GameRow& row) {
  return {root, catalogue::drawablePages(root, row.draw), {}};
}

TEST(QuestionDrawing, DrawsKDifferentItemsOfOnePageAndReadsOneOfThem) {
  // Round brackets matter here: this is six pages of eight items, whereas braces would give two
  // pages, of six and eight items.
  LessonHarness h(std::vector<int>(6, 8));
  const auto root = catalogueOf(std::vector<int>(6, 8));
  for (const GameRow& row : games()) {
    SCOPED_TRACE(row.name);
    const auto source = wholeCatalogue(root, row);
    for (int draw = 0; draw < 50; ++draw) {
      Question q;
      loadData(source, row, h.director(), q);
      ASSERT_EQ(q.answers.size(), row.draw.answerCount);
      // The set drops repeats, so equal sizes mean that no item was drawn twice for one question.
      EXPECT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), q.answers.size());
      // This has to stop the test on failure, because the next line uses the slot as an index into
      // the answers.
      ASSERT_LT(q.questionSlot, static_cast<int>(q.answers.size()));
      EXPECT_EQ(q.correctItem, q.answers[static_cast<std::size_t>(q.questionSlot)]);
      // The voice is the whole item of the slot read, and every slot shows its own item.
      const std::string page = q.voiceParts.at(3).substr(0, q.voiceParts[3].find('i'));
      // With a voice part of "p3i5", the cut before 'i' leaves "p3", and a correct item of 5
      // builds the same "p3i5" again.
      EXPECT_EQ(q.voiceParts[3], page + "i" + std::to_string(q.correctItem));
      for (std::size_t j = 0; j < q.answers.size(); ++j)
        EXPECT_EQ(q.pictures[j][0], page + "i" + std::to_string(q.answers[j]) + "s1");
      EXPECT_EQ(q.voiceFile(), "sound/juz1/" + q.voiceParts[3] + ".mp3");
    }
  }
}

TEST(QuestionDrawing, ThePagesInRange) {
  LessonHarness h(std::vector<int>(6, 6));
  const auto root = catalogueOf(std::vector<int>(6, 6));
  for (const GameRow& row : games()) {
    SCOPED_TRACE(row.name);
    const auto source = wholeCatalogue(root, row);
    std::set<std::string> pages;
    for (int draw = 0; draw < 300; ++draw) {
      // A fresh question for each draw, so nothing left from the draw before can satisfy the
      // checks.
      Question q;
      loadData(source, row, h.director(), q);
      // Two characters hold the whole page name only while the page number has one digit, so the
      // fixture must stay at ten pages or fewer.
      pages.insert(q.voiceParts.at(3).substr(0, 2));
    }
    // A game uses every page but the last ones its rule leaves out (the floating-bubble game
    // three); the registry test holds each game to its rule.
    std::set<std::string> expected;
    // The sum stays on the left because the counts are unsigned: 6 minus a larger number would
    // wrap round. With three pages left out, p runs over 0, 1 and 2.
    for (std::size_t p = 0; p + row.draw.pagesLeftOut < 6; ++p) {
      // Appended, not added up: GCC 12's Release build warns of an overlap in "p" + string.
      std::string page = "p";
      page += std::to_string(p);
      expected.insert(page);
    }
    // Equality works both ways: a page drawn against the rule fails, and so does an allowed page
    // that 300 draws never reach.
    EXPECT_EQ(pages, expected);
  }
}

// The same calls of the same distributions in the same order as the draw is written:
// page, variant, items until K differ, then the slot.
TEST(QuestionDrawing, ASeedGivesTheSameDrawsAsTheWrittenOrderOfCalls) {
  LessonHarness h(std::vector<int>(5, 7));
  const auto root = catalogueOf(std::vector<int>(5, 7));
  const GameRow& row = testing_support::registeredGame(1);
  const auto source = wholeCatalogue(root, row);
  // Seeding comes after the harness and source are built, so any numbers used while setting up
  // cannot shift the sequence compared below.
  h.random.seed(1234);
  std::mt19937 reference(1234);
  // A new distribution is made for each call, so the only state carried from one draw to the next
  // is that of the reference engine.
  auto uniform = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(reference);
  };
  for (int draw = 0; draw < 20; ++draw) {
    Question q;
    loadData(source, row, h.director(), q);
    const int page = uniform(0, 4);
    // The result can only be 0, but the call itself counts: where the library takes a number from
    // the engine even for a single value, leaving it out would shift every later draw.
    uniform(0, 0);  // the page's only variant
    std::vector<int> answers;
    // A repeated item is thrown away yet has used up a number. Drawing 4, 4, 1, 6 gives the
    // answers 4, 1, 6 after four calls, so the loop must reject repeats just as the draw does.
    while (answers.size() < 3) {
      const int item = uniform(0, 6);
      if (std::find(answers.begin(), answers.end(), item) == answers.end()) answers.push_back(item);
    }
    const int slot = uniform(0, 2);
    // Vectors compare in order, so the same three items in other slots would fail.
    EXPECT_EQ(q.answers, answers) << "draw " << draw;
    EXPECT_EQ(q.questionSlot, slot) << "draw " << draw;
    EXPECT_EQ(q.voiceParts.at(3).substr(0, 2), "p" + std::to_string(page)) << "draw " << draw;
  }
}

// An item asked again: its own page and variant, undrawn; its slot drawn first, then the other
// answers as always, none of them the item itself.
TEST(QuestionDrawing, AnItemAskedAgainIsReadFromItsPageInADrawnSlot) {
  LessonHarness h(std::vector<int>(5, 8));
  const auto root = catalogueOf(std::vector<int>(5, 8));
  for (const GameRow& row : games()) {
    SCOPED_TRACE(row.name);
    const auto source = wholeCatalogue(root, row);
    const int k = static_cast<int>(row.draw.answerCount);
    h.random.seed(77);
    std::mt19937 reference(77);
    auto uniform = [&](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(reference);
    };
    // Page 1, variant 0, item 5, which is why the voice part expected below is "p1i5" on each
    // draw.
    const ItemAgain again{1, 0, 5};
    for (int draw = 0; draw < 20; ++draw) {
      Question q;
      loadData(source, row, h.director(), q, &again);
      const int slot = uniform(0, k - 1);
      std::vector<int> answers;
      // The repeated item takes its slot without a draw. With three answers, slot 1 and drawn
      // items 5, 2, 7, the 5 is rejected, 2 fills slot 0, the repeated 5 goes into slot 1 and 7
      // into slot 2.
      while (static_cast<int>(answers.size()) < k) {
        if (static_cast<int>(answers.size()) == slot) {
          answers.push_back(again.item);
          continue;
        }
        const int item = uniform(0, 7);
        if (item != again.item && std::find(answers.begin(), answers.end(), item) == answers.end())
          answers.push_back(item);
      }
      EXPECT_EQ(q.answers, answers) << "draw " << draw;
      EXPECT_EQ(q.questionSlot, slot) << "draw " << draw;
      EXPECT_EQ(q.correctItem, again.item);
      EXPECT_EQ(q.page, again.page);
      EXPECT_EQ(q.variant, again.variant);
      EXPECT_EQ(q.voiceParts.at(3), "p1i5");
    }
  }
}

TEST(QuestionDrawing, LogsEachStepInOrder) {
  LessonHarness h(std::vector<int>(4, 6));
  const auto root = catalogueOf(std::vector<int>(4, 6));
  Question q;
  // This game leaves out the last three pages, so a catalogue of four is the smallest that still
  // gives it one to draw from.
  const GameRow& floatingBubbles = testing_support::registeredGame(3);
  loadData(wholeCatalogue(root, floatingBubbles), floatingBubbles, h.director(), q);
  const auto lines = h.logLines();
  std::vector<std::string> texts;
  // Drops everything up to the first space, the time stamp, so that only the message is compared.
  for (const auto& line : lines) texts.push_back(line.substr(line.find(' ') + 1));
  // The terms follow the groups of lines in order, 16 in all: volume, item count, six answers,
  // three sounds, the voice, three more lines and the summary. The indexes below start each group:
  // 0, 1, 2, 8, 11, 12 and 15.
  ASSERT_EQ(texts.size(), 1u + 1 + 6 + 3 + 1 + 3 + 1);
  EXPECT_EQ(texts[0], "juz: 0");
  EXPECT_EQ(texts[1], "jml_content:6 ");
  for (std::size_t j = 0; j < 6; ++j)
    EXPECT_EQ(texts[2 + j], "n-" + std::to_string(j) + ": " + std::to_string(q.answers[j]));
  EXPECT_EQ(texts[8], "url soundAll: " + q.sounds[0]);
  EXPECT_EQ(texts[11], "url sound: " + q.voiceParts[3]);
  EXPECT_EQ(texts[12], "h1: 3");
  EXPECT_EQ(texts[15], "soal: " + std::to_string(q.correctItem) +
                           " jawaban 0: " + std::to_string(q.answers[0]) +
                           " jawaban 1: " + std::to_string(q.answers[1]) +
                           " jawaban 2: " + std::to_string(q.answers[2]));
}

TEST(QuestionDrawing, APageWithTooFewItemsIsNeverDrawn) {
  // Page 2 has five items: enough for three answers, too few for six.
  const std::vector<int> items{6, 5, 6, 6, 6};
  LessonHarness h(items);
  // Game 1 asks with three answers and game 4 with six, so the same short page is allowed for one
  // and barred for the other.
  for (int game : {1, 4}) {
    SCOPED_TRACE("Play" + std::to_string(game));
    const GameRow& row = testing_support::registeredGame(game);
    const auto source = openGameCatalogue(h.director(), row);
    // The result may be empty and is dereferenced below, so the test must stop here if nothing was
    // opened.
    ASSERT_TRUE(source);
    std::set<std::string> pages;
    for (int draw = 0; draw < 200; ++draw) {
      Question q;
      loadData(*source, row, h.director(), q);
      pages.insert(q.voiceParts.at(3).substr(0, 2));
    }
    // Pages are numbered from 0 in the names, so the second page, the one with five items, is
    // "p1".
    EXPECT_EQ(pages.count("p1"), game == 1 ? 1u : 0u);
    EXPECT_EQ(pages.size(), game == 1 ? 5u : 4u);
  }
}

TEST(QuestionDrawing, NoPageQualifyingGivesNoGameAndOneLineThatSaysWhy) {
  // The second case gives each page enough items, so only the page count can fail: leaving out the
  // last three of three pages leaves none.
  const struct {
    const char* name;
    std::vector<int> items;
    int game;
    std::string line;
  } cases[] = {
      {"too few items for six answers",
       {5, 5, 5, 5},
       4,
       "Play4 draws no question: no page of volume 1 offers 6 complete items"},
      {"too few pages for the floating bubbles",
       {6, 6, 6},
       3,
       "Play3 draws no question: volume 1: has 3 pages, needs 4: Play3 draws only from the pages "
       "before the last three"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LessonHarness h(c.items);
    EXPECT_FALSE(openGameCatalogue(h.director(), testing_support::registeredGame(c.game)));
    const auto lines = h.logLines();
    // Exactly one line, so a refusal neither stays silent nor logs steps of a question that was
    // not drawn.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1), c.line);
  }
}

TEST(QuestionDrawing, AnUnreadableCatalogueGivesNoGame) {
  LessonHarness h(std::string("<plist><array>"));
  EXPECT_FALSE(openGameCatalogue(h.director(), testing_support::registeredGame(1)));
  ASSERT_EQ(h.logLines().size(), 1u);
  // Only the opening words are fixed; the reason after them may change with the parser's wording.
  EXPECT_NE(h.logLines()[0].find("Play1 draws no question: "), std::string::npos);
}

}  // namespace

namespace {

// A wrong answer is recorded with an empty choice rather than with another item, and the game
// number is fixed at 1.
engine::AnswerRecord answerOf(const std::string& asked, bool right) {
  engine::AnswerRecord a;
  a.game = 1;
  a.asked = asked;
  a.chosen = right ? asked : "";
  a.right = right;
  return a;
}

// The shipped catalogue's page of that picture name.
std::size_t pageNamed(const engine::Value& root, const std::string& image) {
  const auto& pages = catalogue::volumePages(root, 0);
  for (std::size_t p = 0; p < pages.size(); ++p)
    if (catalogue::pageVariants(pages[p]).at(0).at("image_sub").asString() == image) return p;
  // Throwing names the missing picture in the test's failure instead of handing back an index past
  // the last page.
  throw std::runtime_error("no page " + image);
}

}  // namespace

TEST(SmartPractice, APageWeighsOnePlusTwiceItsLettersBeingLearntPlusItsNewOnes) {
  LessonHarness h(lesson_testing::shippedCatalogueText());
  const GameRow& row = testing_support::registeredGame(1);
  const auto root = engine::parsePlist(lesson_testing::shippedCatalogueText(), "data.plist");
  const auto source = wholeCatalogue(root, row);
  // Known: ba, a (four right); learning: ta, tsa (one wrong); everything else new.
  std::vector<engine::AnswerRecord> answers(4, answerOf("a,ba,ba", true));
  answers.push_back(answerOf("ta,tsa,ta", false));
  const auto weights = smartPageWeights(source, mastery::progressOf(answers));
  ASSERT_EQ(weights.size(), source.pages.size());
  struct Case {
    const char* page;
    int weight;
  };
  // Each page's letters, from all its items: its own, and those of the pages before it.
  for (const auto& c : {Case{"huruf-alif-ba", 1},                // a, ba known
                        Case{"huruf-ta", 1 + 2},                 // a, ba known; ta learning
                        Case{"huruf-tsa", 1 + 2 + 2},            // a, ba known; ta, tsa learning
                        Case{"huruf-jim", 1 + 2 + 2 + 1},        // ba known; ta, tsa; ja new
                        Case{"huruf-ha", 1 + 2 + 2 + 1 + 1}}) {  // ta, tsa; ja, ha new
    SCOPED_TRACE(c.page);
    const std::size_t page = pageNamed(root, c.page);
    // The weights run parallel to source.pages, which lists page indexes. The page must first be
    // found in that list, and its position there, not its page number, picks the weight.
    const auto at = std::find(source.pages.begin(), source.pages.end(), page);
    ASSERT_NE(at, source.pages.end());
    EXPECT_EQ(weights[static_cast<std::size_t>(at - source.pages.begin())], c.weight);
  }
}

TEST(SmartPractice, WeightedPagesAreDrawnInProportionAndUnweightedOnesAsBefore) {
  LessonHarness h(std::vector<int>(3, 7));
  const GameRow& row = testing_support::registeredGame(1);
  auto source = wholeCatalogue(catalogueOf(std::vector<int>(3, 7)), row);
  // The weights add up to 4, so the first page should come up a quarter of the time, the second
  // not at all and the third three quarters.
  source.pageWeights = {1, 0, 3};
  h.random.seed(99);
  std::mt19937 reference(99);
  std::array<int, 3> drawn{};
  for (int draw = 0; draw < 400; ++draw) {
    Question q;
    loadData(source, row, h.director(), q);
    // One draw over the weights' sum: 0 is the first page, 1 to 3 the third.
    const int expected = std::uniform_int_distribution<int>(0, 3)(reference) == 0 ? 0 : 2;
    // This draw for the variant, like the slot draw after the items, has its result ignored; it is
    // made to keep the reference in step for the next question's page.
    std::uniform_int_distribution<int>(0, 0)(reference);
    std::vector<int> answers;
    while (answers.size() < 3) {
      const int item = std::uniform_int_distribution<int>(0, 6)(reference);
      if (std::find(answers.begin(), answers.end(), item) == answers.end()) answers.push_back(item);
    }
    std::uniform_int_distribution<int>(0, 2)(reference);
    const int page = q.voiceParts.at(3)[1] - '0';
    ASSERT_EQ(page, expected) << "draw " << draw;
    ++drawn[static_cast<std::size_t>(page)];
  }
  EXPECT_EQ(drawn[1], 0);
  // The share has a standard deviation of about 0.02 over 400 draws, so 0.07 allows a little more
  // than three of them.
  EXPECT_NEAR(drawn[2] / 400.0, 0.75, 0.07);
}

TEST(SmartPractice, OnlyTheSwitchMakesAGameWeighItsPages) {
  for (const bool on : {false, true}) {
    LessonHarness h(lesson_testing::shippedCatalogueText());
    // The switch must be stored before the catalogue is opened, since the weights are already part
    // of what opening returns.
    h.store.setBool(keys::kSmartPractice, on);
    const auto opened = openGameCatalogue(h.director(), testing_support::registeredGame(1));
    ASSERT_TRUE(opened);
    // An empty list stands for the unweighted draw; when weights exist there must be one for each
    // page.
    EXPECT_EQ(opened->pageWeights.size(), on ? opened->pages.size() : 0u);
  }
}
