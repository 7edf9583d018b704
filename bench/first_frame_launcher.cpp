// Start to the first presented frame of a desktop program, the same way for any SDL2 program:
// each run starts the program with first_present preloaded, which reports the moment of the
// first SDL_RenderPresent and ends the program. Prints the median in ms on stdout, and what it
// measured on stderr.
//
//   first_frame_launcher RUNS PROGRAM [ARGS...]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Milliseconds from the spawn to the first frame; negative when the program gave none.
double oneRun(char** program, const std::string& preload) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<std::string> settings = {"LD_PRELOAD=" + preload,
                                       "HIJAIYAH_FIRST_FRAME_FD=" + std::to_string(fds[1])};
  std::vector<char*> env;
  for (std::string& s : settings) env.push_back(s.data());
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  const std::int64_t start = nowNs();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program[0], nullptr, nullptr, program, env.data());
  close(fds[1]);
  char text[64] = {};
  const ssize_t n = spawned == 0 ? read(fds[0], text, sizeof text - 1) : -1;
  close(fds[0]);
  if (spawned == 0) waitpid(pid, nullptr, 0);
  if (n <= 0) return -1;
  return static_cast<double>(std::atoll(text) - start) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_frame_launcher RUNS PROGRAM [ARGS...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string preload = HIJAIYAH_FIRST_PRESENT;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = oneRun(argv + 2, preload);
    if (ms < 0) {
      std::fprintf(stderr, "first_frame_launcher: %s presented no frame\n", argv[2]);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::fprintf(stderr, "%s: first frame after %.1f ms (median of %d), quickest %.1f ms\n", argv[2],
               median, runs, times.front());
  std::printf("%.1f\n", median);
  return 0;
}
