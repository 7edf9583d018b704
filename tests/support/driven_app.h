// The real program driven through `--script -` as an outside program would drive it: send one
// command, read the event log until the command is answered, pick the next command from what
// the log said.
#pragma once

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

namespace testing_support {

using Clock = std::chrono::steady_clock;

// The program with a pipe to its standard input and one from its standard output. Every read
// has a deadline, so a program that stops answering fails the test instead of hanging it.
class Driven {
 public:
  // `program`: the path of the program to run (a test passes HIJAIYAH_BINARY).
  Driven(const std::string& program, const std::vector<std::string>& args) {
    // A program that died must fail the test, not end it with a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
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

inline bool holds(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// A new empty folder for one run's files, such as its store.
inline std::string newRunFolder() {
  char pattern[] = "/tmp/hijaiyah-run-XXXXXX";
  return mkdtemp(pattern);
}

// A run of the program headless, line by line from standard input, with a store of its own
// that goes with the test: `args` are the flags that make the run what it is (a start screen,
// a seed). `program` is the path of the program (a test passes HIJAIYAH_BINARY).
class HeadlessRun {
 public:
  HeadlessRun(const std::string& program, const std::vector<std::string>& args)
      : dir_(newRunFolder()), app_(program, withStore(args, dir_)) {}
  ~HeadlessRun() { std::filesystem::remove_all(dir_); }

  Driven& app() { return app_; }

 private:
  static std::vector<std::string> withStore(std::vector<std::string> args, const std::string& dir) {
    args.insert(args.begin(), {"--headless", "--script", "-", "--store", dir + "/store.sqlite"});
    return args;
  }

  std::string dir_;
  Driven app_;
};

// A player on top of a driven program: each command is sent and answered before the next, and
// every log line so far is kept so that the next move can be chosen from it.
class Player {
 public:
  explicit Player(Driven& app) : app_(app) {}

  // The log lines the command produced, its answer last; empty when none came in time.
  std::vector<std::string> run(const std::string& command) {
    auto lines = app_.answerTo(app_.send(command));
    log_.insert(log_.end(), lines.begin(), lines.end());
    return lines;
  }
  bool answeredDone(const std::vector<std::string>& lines) const {
    return !lines.empty() && lines.back().find(" done ") != std::string::npos;
  }
  // Waits `step` seconds at a time, `limit` seconds at most, until a line holds `part`. Lines
  // since the last line waited for count too: a tap can change the screen at once.
  bool waitFor(const std::string& part, double limit, double step = 0.5) {
    for (double waited = 0;; waited += step) {
      for (std::size_t i = unread_; i < log_.size(); ++i) {
        if (log_[i].find(part) == std::string::npos) continue;
        unread_ = i + 1;
        return true;
      }
      if (waited >= limit) return false;
      run("wait " + std::to_string(step));
    }
  }
  // Taps `node` (a picture or a name, with its number) as soon as it can be touched.
  bool tapWhenTouchable(const std::string& node, double limit, double step = 0.25) {
    for (double waited = 0; waited < limit; waited += step) {
      if (answeredDone(run("tap " + node))) return true;
      run("wait " + std::to_string(step));
    }
    return false;
  }
  // From the main menu to game `game`, as a child goes: the play button, then the game's box
  // `game_<number>` once all the boxes have flown in.
  bool openGame(int game) {
    return tapWhenTouchable("menu/b_play1.png", 5) && waitFor(" scene StagePlay", 3) &&
           answeredDone(run("wait 1.5")) && tapWhenTouchable("game_" + std::to_string(game), 5) &&
           waitFor(" scene Play" + std::to_string(game), 3);
  }
  // Ends the run as a player does, and gives the program's exit status.
  int quit() {
    run("quit");
    app_.closeInput();
    std::vector<std::string> rest;
    return app_.finish(rest);
  }
  // The last log line holding `part`, or "".
  std::string last(const std::string& part) const {
    for (auto line = log_.rbegin(); line != log_.rend(); ++line)
      if (line->find(part) != std::string::npos) return *line;
    return "";
  }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& line : log_) n += line.find(part) != std::string::npos;
    return n;
  }
  const std::vector<std::string>& log() const { return log_; }

 private:
  Driven& app_;
  std::vector<std::string> log_;
  std::size_t unread_ = 0;  // the first line after the last one waited for
};

}  // namespace testing_support
