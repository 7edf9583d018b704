// Each screen, opened and left to play, looks up and plays only files of the parts of the asset
// tree it declares (shell/screen_parts.cpp) or of the package the page has before the program
// starts: a web page that opens the screen once those parts have arrived never shows an empty
// picture or stays silent. The parts of the files are the page's own: tools/web/pack-assets
// says which part each file of the built tree arrives in.
#include "shell/screen_parts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/label.h"
#include "shell/globals.h"
#include "shell/navigation.h"
#include "shell/start_screen.h"
#include "tests/support/app_harness.h"
#include "tests/support/shell_command.h"

namespace {

using namespace testing_support;

// The fonts of the labels under `node`: the renderer looks them up as it draws.
void addFonts(const engine::Node& node, std::set<std::string>& fonts) {
  if (const auto* label = dynamic_cast<const engine::Label*>(&node))
    fonts.insert(label->style().fontFile);
  for (const auto& child : node.children()) addFonts(*child, fonts);
}

// Long enough for every screen's voices and timed steps to have played.
constexpr double kPlaySeconds = 20;

// file -> the part it arrives in ("first": before the program starts).
const std::map<std::string, std::string>& partOfEachFile() {
  static const std::map<std::string, std::string> parts = [] {
    const std::string source = HIJAIYAH_SOURCE_DIR;
    const auto listed = runShell("python3 " + shellQuoted(source + "/tools/web/pack-assets") +
                                 " --list-parts " + shellQuoted(HIJAIYAH_ASSET_DIR) + " " +
                                 shellQuoted(source + "/web/splash-assets.txt"));
    EXPECT_EQ(listed.status, 0) << listed.output;
    std::map<std::string, std::string> found;
    std::istringstream lines(listed.output);
    for (std::string part, file; lines >> part && std::getline(lines >> std::ws, file);)
      found[file] = part;
    return found;
  }();
  return parts;
}

bool declares(const std::vector<std::string>& declared, const std::string& part) {
  for (const auto& name : declared) {
    if (name == part || name == "*") return true;
    if (name.ends_with('*') && part.starts_with(name.substr(0, name.size() - 1))) return true;
  }
  return false;
}

// The files of the tree that the screen looks up or plays, whose part it does not declare, as
// "file (part)".
std::vector<std::string> undeclaredFiles(
    const std::string& screen, const std::function<engine::ScenePtr(engine::Director&)>& open) {
  AppHarness h;
  std::set<std::string> used;
  h.assets().setLookupObserver([&used](const std::string& name) { used.insert(name); });
  h.start(open(h.director()));
  h.wait(kPlaySeconds);
  addFonts(h.scene(), used);
  for (const char* kind : {"effect", "music"})
    for (const auto& line : h.lines(kind)) {
      std::istringstream fields(line);
      std::string word;
      while (fields >> word)
        if (word.find('/') != std::string::npos) used.insert(word);
    }
  std::vector<std::string> outside;
  const auto declared = screenParts(screen);
  for (const auto& name : used) {
    const auto part = partOfEachFile().find(name);
    if (part != partOfEachFile().end() && part->second != "first" &&
        !declares(declared, part->second))
      outside.push_back(name + " (" + part->second + ")");
  }
  return outside;
}

TEST(ScreenParts, EveryScreenUsesOnlyTheFilesOfItsDeclaredParts) {
  ASSERT_FALSE(partOfEachFile().empty());
  for (const StartScreen& screen : startScreens()) {
    SCOPED_TRACE(screen.name);
    EXPECT_THAT(undeclaredFiles(screen.name, screen.open), testing::IsEmpty());
  }
}

// A lesson page reads voices that arrive with the pages before it, and its own: the first, a
// middle and the last page of every volume of the catalogue.
TEST(ScreenParts, ALessonPageUsesOnlyItsOwnAndEarlierPagesVoices) {
  AppHarness catalogue;
  const auto root = catalogue.assets().readPlist("data.plist");
  ASSERT_TRUE(root) << root.reason();
  for (std::size_t volume = 0; volume < root.value().asArray().size(); ++volume) {
    const auto pages = static_cast<int>(root.value().at(volume)["sub_juz"].asArray().size());
    for (const int page : {0, pages / 2, pages - 1}) {
      SCOPED_TRACE("volume " + std::to_string(volume + 1) + ", page " + std::to_string(page + 1));
      EXPECT_THAT(undeclaredFiles("Learn1",
                                  [volume, page](engine::Director& d) {
                                    return lessonScene(d, static_cast<int>(volume), page);
                                  }),
                  testing::IsEmpty());
    }
  }
}

}  // namespace
