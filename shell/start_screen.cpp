/*
 * Builds the table behind `--start`, pairing each screen's class name with a function that makes
 * its scene. The table is made on the first request and then shared by the listing, the lookup and
 * the joined line of names, so all three agree on content and order. No scene is made until a
 * caller invokes `open`.
 */
#include "shell/start_screen.h"

#include <vector>

#include "play/game_registry.h"
#include "shell/navigation.h"

namespace {

using engine::Director;

std::vector<StartScreen> listStartScreens() {
  // Screens that take an argument open on their first: volume 1's chapters, its first page,
  // and the boy's costume room.
  std::vector<StartScreen> screens{
      {"MainMenu", mainMenuScene},
      {"PilihAnak", childChoiceScene},
      {"PilihJilid", volumeChoiceScene},
      {"StageLearn", [](Director& d) { return chapterSelectionScene(d, 0); }},
      {"Learn1", [](Director& d) { return lessonScene(d, 0, 0); }},
      {"StagePlay", gameSelectionScene},
  };
  // The number is captured by value, so a factory does not depend on the loop's reference. The
  // games land between StagePlay and Rewards.
  for (const GameRow& game : games())
    screens.push_back(
        {game.name, [number = game.number](Director& d) { return gameScene(d, number); }});
  screens.insert(screens.end(), {
                                    {"Rewards", [](Director& d) { return costumeRoomScene(d, 1); }},
                                    {"Verifikasi", parentGateScene},
                                    {"Setting", settingsScene},
                                    {"KelolaAnak", childrenScene},
                                    {"Info", creditsScene},
                                    {"MoreGames", moreGamesScene},
                                    {"Laporan", progressReportScene},
                                });
  return screens;
}

const std::vector<StartScreen>& allStartScreens() {
  static const std::vector<StartScreen> screens = listStartScreens();
  return screens;
}

}  // namespace

std::span<const StartScreen> startScreens() {
  return allStartScreens();
}

const StartScreen* findStartScreen(const std::string& name) {
  // The match is exact, case included: "mainmenu" finds nothing. The pointer stays valid until the
  // program ends, since the table is static and never changes.
  for (const StartScreen& s : allStartScreens())
    if (name == s.name) return &s;
  return nullptr;
}

std::string startScreenNames() {
  std::string names;
  for (const StartScreen& s : allStartScreens())
    names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}
