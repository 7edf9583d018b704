/*
 * Checks the table of start screens against a list of names built partly from the game registry,
 * then launches the app once per entry. Both tests share that list, so a new game changes the
 * expectation by itself, while a new screen around the games must be added by hand.
 */
#include "shell/start_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../support/app_harness.h"
#include "play/game_registry.h"
#include "shell/app_delegate.h"
#include "shell/stored_keys.h"

namespace {

using testing_support::AppHarness;

// The screens around the games, and every game of the registry after the game selection.
std::vector<std::string> screensWithTheGames() {
  std::vector<std::string> names{"MainMenu",   "PilihAnak", "PilihJilid",
                                 "StageLearn", "Learn1",    "StagePlay"};
  for (const GameRow& game : games()) names.push_back(game.name);
  for (const char* name :
       {"Rewards", "Verifikasi", "Setting", "KelolaAnak", "Info", "MoreGames", "Laporan"})
    names.push_back(name);
  return names;
}

TEST(StartScreen, NamesEveryScreenByItsClass) {
  std::vector<std::string> names;
  for (const StartScreen& s : startScreens()) names.push_back(s.name);
  // Compares order as well as content: the games must sit between StagePlay and Rewards, in
  // registry order.
  EXPECT_EQ(names, screensWithTheGames());
  // The four games of the app among them.
  for (const char* game : {"Play1", "Play2", "Play3", "Play4"})
    EXPECT_NE(std::find(names.begin(), names.end(), game), names.end()) << game;
  const auto setting = std::find(names.begin(), names.end(), "Setting") - names.begin();
  // Compares addresses, so the lookup must return the table's own entry and not a copy.
  EXPECT_EQ(findStartScreen("Setting"), &startScreens()[static_cast<std::size_t>(setting)]);
  EXPECT_EQ(findStartScreen("setting"), nullptr);
  EXPECT_EQ(startScreenNames().find("MainMenu, PilihAnak, PilihJilid, StageLearn, Learn1, "), 0u);
}

TEST(StartScreen, EachOpensOnItselfAfterTheFirstLaunchSetUp) {
  // Every screen is in the app today.
  const auto all = screensWithTheGames();
  const std::set<std::string> inTheApp(all.begin(), all.end());
  for (const StartScreen& s : startScreens()) {
    SCOPED_TRACE(s.name);
    // A new harness per screen gives each launch an empty store, so the first-launch values below
    // come from this launch.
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
    // The first scene must be the screen itself at time zero, with no other scene before it.
    EXPECT_EQ(scenes.front(), "0.000 " + std::string(s.name));
  }
}

}  // namespace
