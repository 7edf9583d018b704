// Line-mode commands given to a running app in real time: answered in order, numbered from 1
// across every call, a wait holding what comes after it until the app's clock has passed it.
#include "engine/headless/live_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/harness.h"
#include "engine/button.h"
#include "engine/layer.h"

namespace {

using namespace engine;

// Notes the background and foreground calls in the order they come, so a test can see that a
// command reached the app.
struct LifeCycle : Application {
  bool applicationDidFinishLaunching(Director&) override { return true; }
  void applicationDidEnterBackground(Director&) override { said.push_back("background"); }
  void applicationWillEnterForeground(Director&) override { said.push_back("foreground"); }
  std::vector<std::string> said;
};

struct Live : ::testing::Test {
  Live() {
    h.files.picture("b.png", 40, 20);
    auto scene = Scene::create(h.director().visibleSize());
    h.director().runWithScene(scene);
    for (const auto& [name, x] : {std::pair{"jawab_1", 100.f}, std::pair{"jawab_2", 300.f}}) {
      auto b = Button::create(h.assets(), "b.png");
      b->setName(name);
      b->setPosition(x, 100);
      // The name is copied into a string of the listener's own; a structured binding cannot be
      // captured by its plain name in C++17.
      b->setClickListener([this, name = std::string(name)](Node&) { clicks.push_back(name); });
      scene->addChild(b);
    }
    h.runner.wait(1);  // the buttons grow in and can be touched
  }
  // The answers so far, as "KIND FIELDS".
  std::vector<std::string> answers() const {
    std::vector<std::string> lines;
    for (const auto& e : h.runner.events().events())
      if (e.kind == "done" || e.kind == "error") lines.push_back(e.kind + " " + e.fields);
    return lines;
  }

  testing_support::Harness h;
  LifeCycle app;
  // Built from `h` and `app`, so it must stay declared after both. It answers into the runner's
  // own log, which is where answers() looks.
  headless::LiveCommands commands{h.director(), app, h.runner.events()};
  std::vector<std::string> clicks;
};

// The second runDue goes on from number 3. Unlike in a script read by runLines, a note here is
// answered, with "done 3".
TEST_F(Live, AnswersEveryCommandInOrderNumberedAcrossCalls) {
  commands.give("tap jawab_2");
  commands.give("wiggle");
  commands.runDue(10);
  commands.give("# a note");
  commands.give("tap jawab_9");
  commands.give("shot /tmp/x.png");
  commands.give("background");
  commands.give("tap jawab_1");
  commands.runDue(10.1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"jawab_2", "jawab_1"}));
  EXPECT_EQ(app.said, std::vector<std::string>{"background"});
  const auto said = answers();
  ASSERT_EQ(said.size(), 7u);
  EXPECT_EQ(said[0], "done 1");
  // rfind with position 0 matches only at the start, so the number is checked and the wording is
  // left open.
  EXPECT_EQ(said[1].rfind("error 2 ", 0), 0u) << said[1];
  EXPECT_EQ(said[2], "done 3");
  EXPECT_EQ(said[3], "error 4 \"nothing touchable shows jawab_9\"");
  EXPECT_EQ(said[4].rfind("error 5 ", 0), 0u) << said[4];
  EXPECT_EQ(said[5], "done 6");
  EXPECT_EQ(said[6], "done 7");
}

// The wait begins when runDue first reaches it, at 5, and so ends at 7. At 6.9 not even the wait
// is answered; at exactly 7 it is, and the tap behind it runs in the same call.
TEST_F(Live, AWaitHoldsWhatFollowsUntilItsTimeHasPassed) {
  commands.give("wait 2");
  commands.give("tap jawab_1");
  commands.runDue(5);
  commands.runDue(6.9);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(answers().empty());
  commands.runDue(7);
  EXPECT_EQ(clicks, std::vector<std::string>{"jawab_1"});
  EXPECT_EQ(answers(), (std::vector<std::string>{"done 1", "done 2"}));
}

}  // namespace
