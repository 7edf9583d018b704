#include "shell/screen_parts.h"

#include <string_view>

#include "shell/globals.h"

namespace {

struct ScreenNeeds {
  std::string_view screen;
  std::vector<std::string> parts;
};

// Every screen stands on the main menu's part: the catalogue, the meadow, the back buttons, the
// click and the theme. The games draw their questions from every page, so they need every
// voice; the report shows the games' stars.
const std::vector<ScreenNeeds>& table() {
  static const std::vector<ScreenNeeds> needs{
      {"HelloWorld", {}},
      {"MainMenu", {"menu"}},
      {"PilihAnak", {"menu"}},
      {"PilihJilid", {"menu", "chapters"}},
      {"StageLearn", {"menu", "chapters"}},
      {"StagePlay", {"menu", "chapters"}},
      {"Play1", {"menu", "chapters", "games", "juz*"}},
      {"Play2", {"menu", "chapters", "games", "juz*"}},
      {"Play3", {"menu", "chapters", "games", "juz*"}},
      {"Play4", {"menu", "chapters", "games", "juz*"}},
      {"Rewards", {"menu", "costumes"}},
      {"Verifikasi", {"menu", "parents"}},
      {"Setting", {"menu", "parents"}},
      {"KelolaAnak", {"menu", "parents"}},
      {"Info", {"menu", "parents"}},
      {"MoreGames", {"menu", "parents"}},
      {"Laporan", {"menu", "chapters", "games", "parents"}},
  };
  return needs;
}

// A lesson page reads the voices that arrive with it and those it shares with the pages
// before it, which arrive with theirs.
std::vector<std::string> lessonParts() {
  std::vector<std::string> parts{"menu", "chapters"};
  for (int page = 1; page <= sub_bab + 1; ++page)
    parts.push_back("juz" + std::to_string(bab + 1) + "/" + std::to_string(page));
  return parts;
}

}  // namespace

std::vector<std::string> screenParts(const std::string& screen) {
  if (screen == "Learn1") return lessonParts();
  for (const auto& row : table())
    if (row.screen == screen) return row.parts;
  return {"*"};
}
