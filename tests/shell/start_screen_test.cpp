#include "shell/start_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/app_harness.h"
#include "shell/app_delegate.h"
#include "shell/stored_keys.h"

namespace {

using testing_support::AppHarness;

TEST(StartScreen, NamesEveryScreenByItsClass) {
  std::vector<std::string> names;
  for (const StartScreen& s : startScreens()) names.push_back(s.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"MainMenu", "StageLearn", "Learn1", "StagePlay", "Play1",
                                      "Play2", "Play3", "Play4", "Rewards", "Verifikasi", "Setting",
                                      "Info", "MoreGames", "Laporan"}));
  EXPECT_EQ(findStartScreen("Setting"), &startScreens()[10]);
  EXPECT_EQ(findStartScreen("setting"), nullptr);
  EXPECT_EQ(startScreenNames().find("MainMenu, StageLearn, Learn1, "), 0u);
}

TEST(StartScreen, EachOpensOnItselfAfterTheFirstLaunchSetUp) {
  // The screens in the app today; the others open once their way in is built.
  const std::set<std::string> inTheApp = {
      "MainMenu",  "StageLearn", "Learn1", "Rewards", "Verifikasi", "Setting", "Info",
      "MoreGames", "StagePlay",  "Play1",  "Play2",   "Play3",      "Play4",   "Laporan"};
  for (const StartScreen& s : startScreens()) {
    SCOPED_TRACE(s.name);
    AppHarness h;
    AppDelegate app(s.open);
    const bool launched = h.runner.launch(app);
    EXPECT_TRUE(h.store.getBool(keys::kAwal));
    EXPECT_EQ(h.store.getInt(keys::kBoyCap), 1);
    if (inTheApp.count(s.name)) {
      EXPECT_TRUE(launched);
    }
    if (!launched) {
      EXPECT_TRUE(h.lines("scene").empty());
      continue;
    }
    h.wait(1);
    const auto scenes = h.lines("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "0.000 " + std::string(s.name));
  }
}

}  // namespace
