// A shell command run to its end, for the tests that drive programs and tools from outside.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

struct ShellOutcome {
  int status = -1;     // the exit status, -1 when it did not exit by itself
  std::string output;  // stdout, then stderr
};

inline ShellOutcome runShell(const std::string& command) {
  ShellOutcome r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.output.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// `path` in single quotes, one word to the shell.
inline std::string shellQuoted(const std::filesystem::path& path) {
  std::string text = "'";  // appended, not added to a literal: GCC 12 misreads that when optimising
  text += path.string();
  return text + "'";
}

}  // namespace testing_support
