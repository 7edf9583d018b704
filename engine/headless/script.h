// The headless script: one command a line, '#' starts a comment, blank lines are skipped.
//
//   wait S | tap X Y | tap PICTURE [N] | key CODE | background | foreground | shot FILE.png
//   | quit
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::headless {

struct Command {
  enum class Kind { Wait, TapAt, TapPicture, Key, Background, Foreground, Shot, Quit };
  Kind kind = Kind::Quit;
  int line = 0;        // 1-based line in the script
  double seconds = 0;  // wait
  float x = 0, y = 0;  // tap X Y
  std::string text;    // tap PICTURE, shot FILE
  int index = 1;       // tap PICTURE N (1-based)
  int keyCode = 0;     // key
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what);
  int line() const { return line_; }

 private:
  int line_;
};

// Throws ScriptError naming the line of the first bad command.
std::vector<Command> parseScript(const std::string& text);

}  // namespace engine::headless
