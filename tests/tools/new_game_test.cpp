// tools/new-game run on a copy of the games' folder: it writes the new game's two files and its
// registry row and changes nothing else; the registry and the game then compile as the build
// compiles them, and the program linked with them opens the game, counts its plays, offers its
// box on the game selection and plays it to its stars. The asset build gives it a box picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "../support/driven_app.h"
#include "play/game_registry.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testing_support::ShellOutcome;
using testing_support::shellQuoted;

Outcome shell(const std::string& command) {
  return testing_support::runShell(command);
}

std::string read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The build's command for `source`, from its compilation database.
std::string compileCommand(const std::string& source) {
  const std::string database = read(fs::path(HIJAIYAH_BUILD_DIR) / "compile_commands.json");
  const std::regex entry("\"command\": \"([^\"]*)\",\\s*\"file\": \"" + source + "\"");
  std::smatch found;
  return std::regex_search(database, found, entry) ? found[1].str() : "";
}

struct NewGame : ::testing::Test {
  NewGame() {
    char pattern[] = "/tmp/hijaiyah-new-game-XXXXXX";
    copy = mkdtemp(pattern);
    for (const char* folder : {"play", "tools"})
      fs::copy(fs::path(HIJAIYAH_SOURCE_DIR) / folder, copy / folder, fs::copy_options::recursive);
    // The asset sources are only read: the palette and the fonts the pictures are drawn with.
    fs::create_directory_symlink(fs::path(HIJAIYAH_SOURCE_DIR) / "assets", copy / "assets");
    fs::copy_file(fs::path(HIJAIYAH_SOURCE_DIR) / ".clang-format", copy / ".clang-format");
  }
  ~NewGame() override { fs::remove_all(copy); }

  // Compiles the copy's `file` (under play/) with the build's command for the registry, the
  // copy searched first; the object's path, or "" when it did not compile.
  std::string compiled(const std::string& file) {
    const std::string registry = std::string(HIJAIYAH_SOURCE_DIR) + "/play/game_registry.cpp";
    std::string command = compileCommand(registry);
    if (command.empty()) return "";
    const fs::path object = copy / (file + ".o");
    command = std::regex_replace(
        command, std::regex(" -o \\S+ -c \\S+"),
        " -o " + shellQuoted(object) + " -c " + shellQuoted(copy / "play" / file));
    command.insert(command.find(' '), " -I" + shellQuoted(copy));
    const Outcome built = shell("cd '" HIJAIYAH_BUILD_DIR "' && " + command);
    EXPECT_EQ(built.status, 0) << built.output;
    return built.status == 0 ? object.string() : "";
  }

  fs::path copy;
};

TEST_F(NewGame, WritesAPlayableGameAndItsRowAndNothingElse) {
  const int number = std::max_element(games().begin(), games().end(),
                                      [](auto& a, auto& b) { return a.number < b.number; })
                         ->number +
                     1;
  const std::string cls = "Play" + std::to_string(number), file = "play" + std::to_string(number);

  const Outcome made = shell(shellQuoted(copy / "tools" / "new-game") + " " +
                             std::to_string(number) + " " + cls + " 'Coba'");
  ASSERT_EQ(made.status, 0) << made.output;
  const Outcome changed =
      shell("diff -rq '" HIJAIYAH_SOURCE_DIR "/play' " + shellQuoted(copy / "play") + " | sort");
  EXPECT_EQ(changed.output, "Files " HIJAIYAH_SOURCE_DIR "/play/game_registry.cpp and " +
                                (copy / "play" / "game_registry.cpp").string() + " differ\n" +
                                "Only in " + (copy / "play").string() + ": " + file + ".cpp\n" +
                                "Only in " + (copy / "play").string() + ": " + file + ".h\n");
  // Formatted as CI wants every file.
  const Outcome formatted =
      shell("cd " + shellQuoted(copy) + " && clang-format --dry-run -Werror play/" + file +
            ".h play/" + file + ".cpp play/game_registry.cpp");
  EXPECT_EQ(formatted.status, 0) << formatted.output;
  const Outcome again = shell(shellQuoted(copy / "tools" / "new-game") + " " +
                              std::to_string(number) + " Other 'Lagi'");
  EXPECT_EQ(again.status, 2) << "a number taken is refused";

  // The asset build draws a box picture for it.
  const Outcome pictures = shell("cd " + shellQuoted(copy / "tools") +
                                 " && python3 -c 'from assetgen.pictures import stage; print([n "
                                 "for n, _ in stage.pictures()])'");
  EXPECT_NE(pictures.output.find("'stage/bermain" + std::to_string(number) + ".png'"),
            std::string::npos)
      << pictures.output;

  const std::string registry = compiled("game_registry.cpp"), game = compiled(file + ".cpp");
  ASSERT_FALSE(registry.empty() || game.empty());
  // The program as the build links it, with the registry and the game of the copy in front.
  std::string link =
      read(fs::path(HIJAIYAH_BUILD_DIR) / "CMakeFiles" / "hijaiyah.dir" / "link.txt");
  if (link.empty()) GTEST_SKIP() << "the build keeps no link command (not a Makefile build)";
  link.erase(link.find_last_not_of(" \n") + 1);
  const fs::path program = copy / "hijaiyah";
  link = std::regex_replace(link, std::regex(" -o hijaiyah "), " -o " + shellQuoted(program) + " ");
  link.insert(link.find(' '), " " + registry + " " + game);
  const Outcome linked = shell("cd '" HIJAIYAH_BUILD_DIR "' && " + link);
  ASSERT_EQ(linked.status, 0) << linked.output;

  // The linked copy lies outside the build folder, so it is told where the assets are.
  {
    testing_support::HeadlessRun run{
        program.string(), {"--assets", HIJAIYAH_ASSET_DIR, "--start", cls, "--seed", "3"}};
    testing_support::Player child(run.app());
    ASSERT_TRUE(child.waitFor(" scene " + cls, 1));
    EXPECT_FALSE(child.last("store set bermain" + std::to_string(number) + "=1").empty());
    // Ten questions, each answered right from what the log says was read.
    for (int question = 0; question < 10; ++question) {
      ASSERT_TRUE(child.waitFor("sound/juz1/", 4)) << "question " << question;
      const std::string asked = child.last("log \"soal: ");
      const int item = std::stoi(asked.substr(asked.find("soal: ") + 6));
      ASSERT_TRUE(child.answeredDone(child.run("tap jawab_" + std::to_string(item))));
    }
    ASSERT_TRUE(child.waitFor("showAdInterstitial", 8));
    EXPECT_EQ(child.count("effect sound/star.mp3 "), 10 + 3) << "each right answer, three stars";
    EXPECT_EQ(child.count(" answer game=" + std::to_string(number) + " "), 10)
        << "every answer is kept in the child's history";
    EXPECT_EQ(child.quit(), 0);
  }
  testing_support::HeadlessRun run{program.string(),
                                   {"--assets", HIJAIYAH_ASSET_DIR, "--start", "StagePlay"}};
  testing_support::Player child(run.app());
  ASSERT_TRUE(child.tapWhenTouchable("game_" + std::to_string(number), 4));
  EXPECT_TRUE(child.waitFor(" scene " + cls, 1));
  EXPECT_EQ(child.quit(), 0);
}

}  // namespace
