// Drives the real program through `--script -` as an outside program would: it sends one
// command, reads the event log until the command is answered, and picks the next command from
// what the log said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/driven_app.h"

namespace {

using testing_support::Driven;
using testing_support::holds;

struct InteractiveRun : ::testing::Test {
  testing_support::HeadlessRun run{HIJAIYAH_BINARY, {}};
  Driven& app = run.app();
};

TEST_F(InteractiveRun, APlayerProgramReadsTheLogAndDecidesWhatToDoNext) {
  ASSERT_TRUE(app.started());

  // Waits a second at a time until the splash has handed over to the main menu.
  bool menuShown = false;
  for (int tries = 0; tries < 20 && !menuShown; ++tries)
    menuShown = holds(app.answerTo(app.send("wait 1")), " scene MainMenu");
  ASSERT_TRUE(menuShown);

  // The study button takes no touch while the menu fades in: tap until it does.
  bool tapped = false;
  for (int tries = 0; tries < 10 && !tapped; ++tries) {
    const auto answer = app.answerTo(app.send("tap menu/b_study1.png"));
    ASSERT_FALSE(answer.empty());
    tapped = answer.back().find(" done ") != std::string::npos;
    if (!tapped) app.answerTo(app.send("wait 0.5"));
  }
  ASSERT_TRUE(tapped);

  bool volumes = false;
  for (int tries = 0; tries < 10 && !volumes; ++tries)
    volumes = holds(app.answerTo(app.send("wait 0.5")), " scene PilihJilid");
  ASSERT_TRUE(volumes);

  // The first book takes no touch until it has grown in: tap until it does.
  bool opened = false;
  for (int tries = 0; tries < 10 && !opened; ++tries) {
    const auto answer = app.answerTo(app.send("tap jilid_1"));
    ASSERT_FALSE(answer.empty());
    opened = answer.back().find(" done ") != std::string::npos;
    if (!opened) app.answerTo(app.send("wait 0.5"));
  }
  ASSERT_TRUE(opened);

  bool chapters = false;
  for (int tries = 0; tries < 10 && !chapters; ++tries)
    chapters = holds(app.answerTo(app.send("wait 0.5")), " scene StageLearn");
  ASSERT_TRUE(chapters);

  const int back = app.send("key 6");
  EXPECT_FALSE(app.answerTo(back).empty());
  const int bad = app.send("tap no/such/picture.png");
  const auto refused = app.answerTo(bad);
  ASSERT_FALSE(refused.empty());
  EXPECT_NE(refused.back().find(" error " + std::to_string(bad) +
                                " \"nothing touchable shows no/such/picture.png\""),
            std::string::npos)
      << refused.back();

  const int quit = app.send("quit");
  const auto end = app.answerTo(quit);
  ASSERT_GE(end.size(), 2u);
  EXPECT_TRUE(end[end.size() - 2].ends_with(" quit"));
  app.closeInput();
  std::vector<std::string> rest;
  EXPECT_EQ(app.finish(rest), 0);
  EXPECT_TRUE(rest.empty()) << rest.front();
}

TEST_F(InteractiveRun, AHugeLineIsAShortErrorAndTheRunGoesOn) {
  ASSERT_TRUE(app.started());
  const int huge = app.send("tap " + std::string(20 << 20, 'x'));
  const auto refused = app.answerTo(huge);
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(refused.back(), "0.000 error " + std::to_string(huge) +
                                " \"a line longer than 65536 bytes: tap "
                                "xxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"");
  const auto answer = app.answerTo(app.send("wait 0.25"));
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.back(), "0.250 done 2");
}

TEST_F(InteractiveRun, TheEndOfInputEndsTheRun) {
  ASSERT_TRUE(app.started());
  const auto answer = app.answerTo(app.send("wait 0.25"));
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.back(), "0.250 done 1");
  app.closeInput();
  std::vector<std::string> rest;
  EXPECT_EQ(app.finish(rest), 0);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back(), "0.250 quit");
}

}  // namespace
