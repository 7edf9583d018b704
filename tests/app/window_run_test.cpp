// The real program in a real window, on an X server without a graphics card (Xvfb, whose
// OpenGL is Mesa drawing on the processor): it opens its window with its icon, draws with SDL's
// software renderer, and ends cleanly when told to, leaving its last frame as a shot.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process with its stdout and stderr (or a descriptor of the caller's choice) read
// through a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;
};

Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            int childFd) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], childFd);
  if (childFd == STDERR_FILENO) posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<std::string> strings = args;
  std::vector<char*> argv, envp;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0)
      environment.emplace_back(*e);
  for (std::string& s : environment) envp.push_back(s.data());
  envp.push_back(nullptr);
  Child child;
  if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  child.output = fds[0];
  return child;
}

// Reads the child's output until `wanted` has appeared (or, when empty, until it ends); gives up
// after `limit` so that a hung program fails the test instead of stalling the suite.
bool readUntil(int fd, std::string& text, const std::string& wanted, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (wanted.empty() || text.find(wanted) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return wanted.empty();
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

int endChild(Child& child, int signal) {
  int status = -1;
  if (child.pid > 0) {
    if (signal) kill(child.pid, signal);
    waitpid(child.pid, &status, 0);
  }
  if (child.output >= 0) close(child.output);
  child = {};
  return status;
}

struct WindowRun : ::testing::Test {
  WindowRun() {
    char pattern[] = "/tmp/hijaiyah-window-XXXXXX";
    dir = mkdtemp(pattern);
    // Xvfb picks a free display and writes its number on descriptor 3 when it is ready.
    server = spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x768x24"},
                   {}, 3);
    std::string number;
    if (server.pid > 0 && readUntil(server.output, number, "\n", std::chrono::seconds(20)))
      display = ':' + number.substr(0, number.find('\n'));
  }
  ~WindowRun() override {
    endChild(server, SIGTERM);
    fs::remove_all(dir);
  }

  std::string dir;
  Child server;
  std::string display;  // empty when the X server did not start
};

TEST_F(WindowRun, DrawsInSoftwareWithoutAGraphicsCardAndEndsWhenAsked) {
  ASSERT_FALSE(display.empty()) << "Xvfb did not start (tools/packages.txt installs it)";
  const std::string shot = dir + "/last.png";
  // Mesa and D-Bus keep allocations for the life of the process, some in libraries already
  // unloaded when the leak checker looks (no suppression can name them): the leak checker is
  // left to the suites that run the engine in-process.
  Child app = spawn({HIJAIYAH_BINARY, "--store", dir + "/store.sqlite", "--shot-on-exit", shot},
                    {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
                    STDERR_FILENO);
  ASSERT_GT(app.pid, 0);
  std::string log;
  const bool drawing = readUntil(app.output, log, "drawing in software", std::chrono::seconds(30));
  // Told to end as a desktop tells it (SDL turns the signal into a quit), it ends on its own.
  kill(app.pid, SIGTERM);
  readUntil(app.output, log, "", std::chrono::seconds(30));
  const int status = endChild(app, 0);
  EXPECT_TRUE(drawing) << log;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  EXPECT_EQ(log.find("no icon"), std::string::npos) << log;
  EXPECT_EQ(log.find("cannot"), std::string::npos) << log;
  const auto size = engine::readPngSize(shot);
  ASSERT_TRUE(size.has_value()) << log;
  EXPECT_EQ(size->width, 1280);
  EXPECT_EQ(size->height, 768);
}

TEST_F(WindowRun, WithoutAnAssetTreeItSaysSoAndEndsAtOnce) {
  ASSERT_FALSE(display.empty()) << "Xvfb did not start (tools/packages.txt installs it)";
  const auto started = Clock::now();
  Child app = spawn({HIJAIYAH_BINARY, "--store", dir + "/store.sqlite", "--assets", dir},
                    {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
                    STDERR_FILENO);
  ASSERT_GT(app.pid, 0);
  std::string log;
  // The output ends when the program does: the box it leaves on the screen holds none of it.
  EXPECT_TRUE(readUntil(app.output, log, "", std::chrono::seconds(10))) << log;
  const int status = endChild(app, 0);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << log;
  EXPECT_EQ(log, "hijaiyah: no asset tree (its catalogue data.plist) in " + dir +
                     "; reinstall the program or name the tree with --assets DIR\n");
}

}  // namespace
