// The registry of games: the four games hold the numbers they must have, every row opens as the
// class it names and counts its play under its own key, and a number with no row opens nothing.
#include "play/game_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../learning/lesson_harness.h"
#include "shell/navigation.h"
#include "tests/support/game_numbers.h"

namespace {

using lesson_testing::LessonHarness;

// Further games may follow these in the registry, but these keep the first places in this order.
// findGame must give the address of the row inside games(), not of a copy.
TEST(GameRegistry, TheFourGamesComeFirstWithWhatEachMustBe) {
  ASSERT_GE(games().size(), testing_support::kFourGames.size());
  for (std::size_t i = 0; i < testing_support::kFourGames.size(); ++i) {
    const auto& must = testing_support::kFourGames[i];
    SCOPED_TRACE(must.name);
    const GameRow& row = games()[i];
    EXPECT_EQ(findGame(must.number), &row);
    EXPECT_EQ(row.number, must.number);
    EXPECT_STREQ(row.name, must.name);
    EXPECT_STREQ(row.analyticsTitle, must.analyticsTitle);
    EXPECT_EQ(row.playCounterKey(), must.playCounter);
    // The picture follows from the number: game 2 needs "stage/bermain2.png".
    EXPECT_EQ(row.box.picture, "stage/bermain" + std::to_string(must.number) + ".png");
    EXPECT_EQ(row.box.enabled, must.boxEnabled);
    EXPECT_STREQ(row.draw.name, must.draw.name);
    EXPECT_EQ(row.draw.answerCount, must.draw.answerCount);
    EXPECT_EQ(row.draw.pagesLeftOut, must.draw.pagesLeftOut);
  }
}

// The draw rules are matched to the games by index, so the sizes must agree before the loop reads
// both lists.
TEST(GameRegistry, TheDrawRulesAreTheRowsInTheirOrder) {
  ASSERT_EQ(gameDrawRules().size(), games().size());
  for (std::size_t i = 0; i < games().size(); ++i) {
    EXPECT_STREQ(gameDrawRules()[i].name, games()[i].name);
    EXPECT_EQ(gameDrawRules()[i].answerCount, games()[i].draw.answerCount);
    // A game may draw more answers than it reads, but with fewer it would read past what was
    // drawn.
    EXPECT_GE(games()[i].draw.answerCount, games()[i].answersRead) << games()[i].name;
  }
}

// A new harness for each row starts with an empty store, so the counter must read 1. The scene and
// store logs are compared whole: a second scene line or a write under another key fails the test
// too.
TEST(GameRegistry, EveryGameOpensAsItsClassReportsItsTitleAndCountsItsPlay) {
  std::set<std::string> counters;
  for (const GameRow& row : games()) {
    SCOPED_TRACE(row.name);
    LessonHarness h(std::vector<int>(6, 8));
    h.start(gameScene(h.director(), row.number));
    h.wait(testing_support::kFrame);
    EXPECT_EQ(h.lines("scene"), std::vector<std::string>{"0.000 " + std::string(row.name)});
    EXPECT_EQ(h.lines("host").at(0),
              "0.000 trackLayar \"" + std::string(row.analyticsTitle) + "\"");
    EXPECT_EQ(h.store.getInt(row.playCounterKey()), 1);
    EXPECT_EQ(h.lines("store"),
              std::vector<std::string>{"0.000 set " + row.playCounterKey() + "=1"});
    counters.insert(row.playCounterKey());
  }
  // A set drops duplicates, so two games sharing a counter key would make it smaller than the
  // registry.
  EXPECT_EQ(counters.size(), games().size()) << "each game counts under a key of its own";
}

// Covers zero, a negative number and one well past the end, 104 if there were four games. Both
// calls must give null, and together they leave one log line.
TEST(GameRegistry, ANumberWithNoGameOpensNothingAndSaysSoOnce) {
  for (int number : {0, -1, static_cast<int>(games().size()) + 100}) {
    SCOPED_TRACE(number);
    LessonHarness h(std::vector<int>(6, 8));
    EXPECT_EQ(findGame(number), nullptr);
    EXPECT_EQ(gameScene(h.director(), number), nullptr);
    const auto lines = h.logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1),
              "there is no game " + std::to_string(number));
  }
}

}  // namespace
