// Drives the real program through `--script -` as an outside program would: it sends one
// command, reads the event log until the command is answered, and picks the next command from
// what the log said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program with a pipe to its standard input and one from its standard output. Every read
// has a deadline, so a program that stops answering fails the test instead of hanging it.
class Driven {
 public:
  explicit Driven(const std::vector<std::string>& args) {
    // A program that died must fail the test, not end it with a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(HIJAIYAH_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, HIJAIYAH_BINARY, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toApp_ = in[1];
    fromApp_ = out[0];
    fcntl(fromApp_, F_SETFL, O_NONBLOCK);
  }
  ~Driven() {
    if (toApp_ >= 0) close(toApp_);
    if (fromApp_ >= 0) close(fromApp_);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return pid_ > 0; }

  // Sends one script line; returns its line number.
  int send(const std::string& command) {
    const std::string line = command + "\n";
    EXPECT_EQ(write(toApp_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    return ++sent_;
  }
  void closeInput() {
    close(toApp_);
    toApp_ = -1;
  }

  // The log lines up to the one that answers script line `n` ("done N" or "error N ..."),
  // that one included. Empty when no answer came in time.
  std::vector<std::string> answerTo(int n) {
    const std::string done = " done " + std::to_string(n), error = " error " + std::to_string(n);
    std::vector<std::string> lines;
    for (std::string line; nextLine(line);) {
      lines.push_back(line);
      if (line.ends_with(done) || line.find(error + " ") != std::string::npos) return lines;
    }
    ADD_FAILURE() << "no answer to script line " << n;
    return {};
  }

  // Reads what is left and the exit status; -1 when the program did not end in time.
  int finish(std::vector<std::string>& rest) {
    for (std::string line; nextLine(line);) rest.push_back(line);
    const auto deadline = Clock::now() + kPatience;
    int raw = 0;
    while (waitpid(pid_, &raw, WNOHANG) == 0) {
      if (Clock::now() > deadline) return -1;
      poll(nullptr, 0, 10);
    }
    reaped_ = true;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  // A whole run under the sanitizers takes seconds; this is far more than any answer needs.
  static constexpr auto kPatience = std::chrono::seconds(60);

  // The next log line; false at the end of the output or when none came in time.
  bool nextLine(std::string& line) {
    const auto deadline = Clock::now() + kPatience;
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fromApp_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(fromApp_, chunk, sizeof chunk);
      if (n == 0) return false;
      if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  bool reaped_ = false;
  int toApp_ = -1, fromApp_ = -1;
  int sent_ = 0;
  std::string buffer_;
};

bool holds(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

struct InteractiveRun : ::testing::Test {
  InteractiveRun() {
    char pattern[] = "/tmp/hijaiyah-drive-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~InteractiveRun() override { fs::remove_all(dir); }

  std::string dir;
  Driven app{{"--headless", "--script", "-", "--store", dir + "/store.sqlite"}};
};

TEST_F(InteractiveRun, APlayerProgramReadsTheLogAndDecidesWhatToDoNext) {
  ASSERT_TRUE(app.started());

  // Waits a second at a time until the splash has handed over to the main menu.
  bool menuShown = false;
  for (int tries = 0; tries < 20 && !menuShown; ++tries)
    menuShown = holds(app.answerTo(app.send("wait 1")), " scene MainMenu");
  ASSERT_TRUE(menuShown);

  // The study button takes no touch while the menu fades in: tap until it does.
  bool tapped = false;
  for (int tries = 0; tries < 10 && !tapped; ++tries) {
    const auto answer = app.answerTo(app.send("tap menu/b_study1.png"));
    ASSERT_FALSE(answer.empty());
    tapped = answer.back().find(" done ") != std::string::npos;
    if (!tapped) app.answerTo(app.send("wait 0.5"));
  }
  ASSERT_TRUE(tapped);

  bool chapters = false;
  for (int tries = 0; tries < 10 && !chapters; ++tries)
    chapters = holds(app.answerTo(app.send("wait 0.5")), " scene StageLearn");
  ASSERT_TRUE(chapters);

  const int back = app.send("key 6");
  EXPECT_FALSE(app.answerTo(back).empty());
  const int bad = app.send("tap no/such/picture.png");
  const auto refused = app.answerTo(bad);
  ASSERT_FALSE(refused.empty());
  EXPECT_NE(refused.back().find(" error " + std::to_string(bad) +
                                " \"nothing touchable shows no/such/picture.png\""),
            std::string::npos)
      << refused.back();

  const int quit = app.send("quit");
  const auto end = app.answerTo(quit);
  ASSERT_GE(end.size(), 2u);
  EXPECT_TRUE(end[end.size() - 2].ends_with(" quit"));
  app.closeInput();
  std::vector<std::string> rest;
  EXPECT_EQ(app.finish(rest), 0);
  EXPECT_TRUE(rest.empty()) << rest.front();
}

TEST_F(InteractiveRun, TheEndOfInputEndsTheRun) {
  ASSERT_TRUE(app.started());
  const auto answer = app.answerTo(app.send("wait 0.25"));
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.back(), "0.250 done 1");
  app.closeInput();
  std::vector<std::string> rest;
  EXPECT_EQ(app.finish(rest), 0);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back(), "0.250 quit");
}

}  // namespace
