// The real program, headless: from the main menu into the balloon quiz, the middle balloon
// popped halfway up in each of the twenty questions, the stars, and back to the game selection.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The times of the lines with `kind` and fields starting with `fields`.
std::vector<double> timesOf(const std::vector<std::string>& lines,
                            const std::string& kindAndFields) {
  std::vector<double> times;
  for (const auto& line : lines) {
    const auto space = line.find(' ');
    if (line.compare(space + 1, kindAndFields.size(), kindAndFields) == 0)
      times.push_back(std::stod(line));
  }
  return times;
}

TEST(Play2Journey, TwentyPopsThenTheStarsTheAdvertAndBackToTheGameSelection) {
  char pattern[] = "/tmp/hijaiyah-play2-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  std::ostringstream script;
  // The menu takes touches from 9 s; the game starts at 11 s and its first rise at 16 s.
  script << "wait 9\ntap menu/b_play1.png\nwait 2\ntap stage/box-bermain.png 2\nwait 7.5\n";
  // Every answered question rises 7.5 s after the one before; halfway up means mid-screen.
  for (int question = 0; question < 20; ++question) script << "tap 640 384\nwait 7.5\n";
  script << "wait 2\ntap bermain/b_menu.png\nwait 2\nquit\n";
  std::ofstream(dir / "run.script") << script.str();

  const std::string command = std::string(HIJAIYAH_BINARY) + " --headless --size 1280x768" +
                              " --script " + (dir / "run.script").string() + " --store " +
                              (dir / "store.sqlite").string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  EXPECT_EQ(timesOf(lines, "effect sound/juz1/").size(), 20u);
  EXPECT_EQ(timesOf(lines, "effect sound/balon_pecah.mp3").size(), 20u);
  const auto rights = timesOf(lines, "effect sound/benar").size();
  ASSERT_GT(rights, 0u) << "the default seed gives some right answers";
  // The last answer at 161 s; the panel is in 2.5 s later and the stars follow.
  const double lastAnswer = 18.5 + 19 * 7.5;
  std::size_t stars = 0;
  for (double t : timesOf(lines, "effect sound/star.mp3")) stars += t > lastAnswer + 2.5;
  const int shown = static_cast<int>(rights) * 10;
  EXPECT_EQ(stars, std::size_t{shown >= 1} + (shown >= 80) + (shown >= 150)) << rights;
  const auto advert = timesOf(lines, "host showAdInterstitial");
  ASSERT_EQ(advert.size(), 1u);
  EXPECT_NEAR(advert[0], lastAnswer + 2.5 + 4.0, 0.05);
  const auto selections = timesOf(lines, "scene StagePlay");
  ASSERT_EQ(selections.size(), 2u);
  EXPECT_GT(selections[1], advert[0]);
}

}  // namespace
