#include "shell/start_screen.h"

#include "shell/navigation.h"

namespace {

using engine::Director;

// Screens that take an argument open on their first: volume 1's chapters, its first page,
// and the boy's costume room.
constexpr StartScreen kStartScreens[] = {
    {"MainMenu", mainMenuScene},
    {"StageLearn", [](Director& d) { return chapterSelectionScene(d, 0); }},
    {"Learn1", [](Director& d) { return lessonScene(d, 0); }},
    {"StagePlay", gameSelectionScene},
    {"Play1", [](Director& d) { return gameScene(d, 1); }},
    {"Play2", [](Director& d) { return gameScene(d, 2); }},
    {"Play3", [](Director& d) { return gameScene(d, 3); }},
    {"Play4", [](Director& d) { return gameScene(d, 4); }},
    {"Rewards", [](Director& d) { return costumeRoomScene(d, 1); }},
    {"Verifikasi", parentGateScene},
    {"Setting", settingsScene},
    {"Info", creditsScene},
    {"MoreGames", moreGamesScene},
    {"Laporan", progressReportScene},
};

}  // namespace

std::span<const StartScreen> startScreens() {
  return kStartScreens;
}

const StartScreen* findStartScreen(const std::string& name) {
  for (const StartScreen& s : kStartScreens)
    if (name == s.name) return &s;
  return nullptr;
}

std::string startScreenNames() {
  std::string names;
  for (const StartScreen& s : kStartScreens)
    names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}
