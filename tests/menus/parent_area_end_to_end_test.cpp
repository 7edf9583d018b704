// The real program, headless, from the main menu through the parent gate, the settings page
// and the credits and back, then a second launch on the same store.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/event_lines.h"

extern char** environ;

namespace {

using testing_support::stamp;
namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/hijaiyah-parents-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A headless script that keeps count of the time at which each of its commands happens.
class Script {
 public:
  void wait(double seconds) {
    text_ << "wait " << seconds << "\n";
    now_ += seconds;
  }
  // Returns the time of the touch.
  double tap(const std::string& picture) {
    text_ << "tap " << picture << "\n";
    return now_;
  }
  double now() const { return now_; }
  std::string text() const { return text_.str() + "quit\n"; }

 private:
  std::ostringstream text_;
  double now_ = 0;
};

struct ProgramRun {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the program on `script` and `store`; its event log is what it prints.
ProgramRun runHeadless(const TempFolder& folder, const Script& script, const fs::path& store) {
  const fs::path scriptFile = folder / "script.txt";
  const fs::path output = folder / "out.txt";
  std::ofstream(scriptFile) << script.text();

  std::vector<std::string> args = {HIJAIYAH_BINARY,     "--headless", "--script",
                                   scriptFile.string(), "--store",    store.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);

  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

bool has(const ProgramRun& run, const std::string& line) {
  return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

// The times of the lines that end with `tail`.
std::vector<std::string> timesOf(const ProgramRun& run, const std::string& tail) {
  std::vector<std::string> times;
  for (const auto& line : run.lines)
    if (line.size() > tail.size() && line.ends_with(" " + tail))
      times.push_back(line.substr(0, line.find(' ')));
  return times;
}

TEST(ParentAreaEndToEnd, GateSettingsMusicOffCreditsAndBackThenANewLaunchStaysQuiet) {
  TempFolder folder;
  const fs::path store = folder / "store.sqlite";

  Script s;
  s.wait(9.0);  // the main menu comes at 6.5 s and has faded in by 8.5 s
  const double toGate = s.tap("menu/b_setting1.png");
  s.wait(2.5);  // the gate (0.35 s later) has grown its number buttons by then
  // Five of each number in turn holds every challenge's run, whatever was drawn.
  std::vector<double> gateTouches;
  for (int digit = 1; digit <= 3; ++digit) {
    for (int i = 0; i < 5; ++i) {
      gateTouches.push_back(s.tap("menu/verifikasi/angka" + std::to_string(digit) + ".png"));
      s.wait(0.05);
    }
  }
  s.wait(4.5);  // opened at the latest 1.8 s after the last touch; the row has landed
  const double musicOff = s.tap("menu/setting/b_music-on.png");
  s.wait(0.5);
  const double toCredits = s.tap("menu/setting/b_credit.png");
  s.wait(2.5);
  const double creditsBack = s.tap("stage/b_back.png");
  s.wait(2.5);
  const double settingsBack = s.tap("stage/b_back.png");
  s.wait(3.0);

  const ProgramRun first = runHeadless(folder, s, store);
  ASSERT_EQ(first.status, 0);
  EXPECT_THAT(timesOf(first, "scene Verifikasi"), testing::ElementsAre(stamp(toGate + 0.35)));

  // The gate opened 1.8 s after one of the touches on it.
  const auto opened = timesOf(first, "scene Setting");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(std::any_of(gateTouches.begin(), gateTouches.end(),
                          [&](double t) { return stamp(t + 1.8) == opened[0]; }))
      << "the settings page came at " << opened[0];

  EXPECT_TRUE(has(first, stamp(musicOff) + " store set bgmusic_play=false"));
  EXPECT_TRUE(has(first, stamp(musicOff) + " music stop"));
  EXPECT_TRUE(has(first, stamp(toCredits + 0.5) + " scene Info"));
  EXPECT_TRUE(has(first, stamp(toCredits + 0.5) + " transition fade 1.000"));
  EXPECT_EQ(opened[1], stamp(creditsBack + 1.0));
  EXPECT_EQ(timesOf(first, "scene MainMenu").back(), stamp(settingsBack + 0.35));
  // The theme played on the first menu only; the menu that follows the switch stays quiet.
  EXPECT_THAT(timesOf(first, "music play sound/theme.mp3 loop=1"), testing::SizeIs(1));

  Script again;
  again.wait(12.0);
  const ProgramRun second = runHeadless(folder, again, store);
  ASSERT_EQ(second.status, 0);
  EXPECT_THAT(timesOf(second, "scene MainMenu"), testing::SizeIs(1));
  EXPECT_THAT(timesOf(second, "music play sound/theme.mp3 loop=1"), testing::IsEmpty());
  EXPECT_TRUE(std::none_of(second.lines.begin(), second.lines.end(), [](const auto& line) {
    return line.find(" store set ") != std::string::npos;
  }));
}

}  // namespace
