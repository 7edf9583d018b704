// The real program, headless, from a fresh store: splash, main menu, costume popup, the girl,
// her third dress, Back; then the store it leaves behind dresses the next main menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/random.h"
#include "engine/sqlite_store.h"
#include "menus/main_menu.h"
#include "shell/app_settings.h"
#include "tests/support/nodes.h"
#include "tests/support/recording_log.h"

namespace {

namespace fs = std::filesystem;

// The times in kExpected are running sums of these waits: the popup is tapped at 8.5, the girl at
// 9.5, the dress at 10.0 and key 6 comes at 10.5. The last wait runs to 12.5, where the log must
// end its sequence with quit. Changing one wait shifts every later expected time.
const char* const kScript = R"(# splash, then the main menu fades in over 2 s
wait 8.5
tap menu/b_kostum.png
wait 1.0
tap menu/kostum/kostumGirl.png
wait 0.5
# the dresses are drawn in tag order, so the topmost is dress 6: the 4th is dress 3
tap menu/kostum/panelPilihan.png 4
wait 0.5
key 6
wait 2.0
)";

// In the order they must appear; other lines may come between them.
const char* const kExpected[] = {
    R"(6\.500 host trackLayar "Main Menu")",
    R"(6\.500 store set awal=true)",
    R"(6\.500 store set bgmusic_play=true)",
    R"(6\.500 store set peci1=1)",
    R"(6\.500 store set baju1=1)",
    R"(6\.500 store set baju2=1)",
    R"(6\.500 store set jilbab2=1)",
    R"(6\.500 effect sound/judul\.mp3 loop=0 pitch=1\.0 pan=0\.0 gain=1\.0)",
    R"(6\.500 scene MainMenu)",
    R"(6\.500 transition fade 2\.000)",
    R"(8\.200 effect sound/subjudul[23]?\.mp3 loop=0 pitch=1\.0 pan=0\.0 gain=1\.0)",
    R"(8\.200 music play sound/theme\.mp3 loop=1)",
    R"(8\.500 effect sound/sfx-click\.mp3 loop=0 pitch=1\.0 pan=0\.0 gain=1\.0)",
    R"(8\.500 log "show rewards")",
    R"(9\.500 effects stop-all)",
    R"(9\.500 effect sound/sfx-click\.mp3 .*)",
    R"(9\.500 host trackLayar "Reward Page")",
    R"(9\.500 scene Rewards)",
    R"(9\.500 transition fade 0\.500)",
    R"(10\.000 effects stop-all)",
    R"(10\.000 effect sound/sfx-click\.mp3 .*)",
    R"(10\.000 log "click yes")",
    R"(10\.000 store set baju2=3)",
    R"(10\.500 effects stop-all)",
    R"(10\.500 effect sound/sfx-click\.mp3 .*)",
    R"(10\.500 host trackLayar "Main Menu")",
    R"(10\.500 effect sound/judul\.mp3 .*)",
    R"(10\.500 scene MainMenu)",
    R"(10\.500 transition none 0\.000)",
    R"(12\.200 effect sound/subjudul[23]?\.mp3 .*)",
    R"(12\.200 music play sound/theme\.mp3 loop=1)",
    R"(12\.500 quit)",
};

// Gives the test its own empty directory, so the store is sure to start fresh, and removes it with
// everything in it when the test ends, also after a failed ASSERT.
struct TempDir {
  TempDir() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/hijaiyah-journey-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

struct ProgramRun {
  // Stays -1 when the program could not be started, so the caller's check for 0 fails then too.
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the built program through the shell and returns its standard output split into lines. The
// single quotes keep a path with spaces in one argument.
ProgramRun runHeadless(const fs::path& script, const fs::path& store) {
  const std::string command = std::string("'") + HIJAIYAH_BINARY + "' --headless --script '" +
                              script.string() + "' --store '" + store.string() + "'";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // The output is read to its end before this, since pclose waits for the program and a program
  // blocked on a full pipe would not finish. The result is a wait status, 0 only for a normal exit
  // with code 0.
  run.status = pclose(pipe);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

TEST(CostumeJourney, FromAFreshStoreTheGirlsNewDressReachesTheNextMainMenu) {
  ASSERT_TRUE(fs::exists(HIJAIYAH_BINARY)) << "the hijaiyah program is not built";
  TempDir dir;
  const fs::path script = dir.path / "journey.txt", store = dir.path / "store.sqlite";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program reads it.
  std::ofstream(script) << kScript;

  const ProgramRun run = runHeadless(script, store);
  ASSERT_EQ(run.status, 0);
  // Only moves forward: each search resumes after the previous match, which is how the order is
  // enforced while other lines are skipped.
  std::size_t at = 0;
  for (const char* pattern : kExpected) {
    // The pattern must match the whole line. `[23]?` accepts subjudul.mp3, subjudul2.mp3 and
    // subjudul3.mp3.
    const std::regex wanted(pattern);
    while (at < run.lines.size() && !std::regex_match(run.lines[at], wanted)) ++at;
    ASSERT_LT(at, run.lines.size()) << "missing, in order: " << pattern;
    // Steps past the matched line so that one line cannot satisfy two patterns.
    ++at;
  }
  for (const auto& line : run.lines) {
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    // The ordered search ignores extra lines, so this catches unwanted writes: the store may
    // change only at 6.500, when the first menu sets the defaults, and once more for the dress. A
    // write by the second main menu at 10.500 would fail here.
    if (line.find(" store ") != std::string::npos) {
      EXPECT_TRUE(line.rfind("6.500 ", 0) == 0 || line == "10.000 store set baju2=3") << line;
    }
  }

  // The next launch, on the store the run left behind.
  testing_support::RecordingLog storeLog;
  // Opened only after the program has exited, on the same file. Whatever the store logs goes to
  // storeLog, which must still be empty at the end.
  engine::SqliteStore kept(store.string(), storeLog);
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner next(out, {1280, 768}, kept, {HIJAIYAH_ASSET_DIR}, random);
  settings::load(next.settings());
  next.director().runWithScene(MainMenu::createScene(next.director()));
  const auto girls =
      testing_support::allShowing(*next.director().runningScene(), "menu/character/badanCewek.png");
  ASSERT_EQ(girls.size(), 1u);
  const auto& dress = *girls[0]->children()[0];
  // The 3 is the stored baju2=3; the default baju2=1 from the first launch must not show.
  EXPECT_EQ(dress.currentPicture(), "menu/character/baju2-3.png");
  testing_support::expectNear(dress.position(), {109, 158}, "the dress");
  EXPECT_TRUE(storeLog.lines.empty());
  // A store already in use must not be given the defaults again: another baju2=1 would undo the
  // choice.
  for (const auto& e : next.events().events()) EXPECT_NE(e.kind, "store") << e.line();
}

}  // namespace
