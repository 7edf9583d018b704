// The headless script: one command a line, '#' starts a comment, blank lines are skipped.
//
//   wait S | tap X Y | tap PICTURE [N] | tap NAME [N] | key CODE | background | foreground
//   | shot FILE.png | quit
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::headless {

// The longest wait one command may ask for: a day of virtual time. A longer one is a mistake
// (a typo or a unit slip) that would otherwise step billions of frames.
inline constexpr double kLongestWait = 24 * 60 * 60;

struct Command {
  // TapNode touches a touchable node by its current picture or by its name.
  enum class Kind { Wait, TapAt, TapNode, Key, Background, Foreground, Shot, Quit };
  Kind kind = Kind::Quit;
  int line = 0;        // 1-based line in the script
  double seconds = 0;  // wait
  float x = 0, y = 0;  // tap X Y
  std::string text{};  // tap PICTURE or NAME, shot FILE
  int index = 1;       // tap PICTURE N (1-based)
  int keyCode = 0;     // key
};

class ScriptError : public std::runtime_error {
 public:
  // what() is "script line LINE: REASON".
  ScriptError(int line, const std::string& reason);
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  int line_;
  std::string reason_;
};

// The command on one line of a script (its 1-based number is `line`), or nothing for a blank
// or comment line. Throws ScriptError for a bad command.
std::optional<Command> parseCommand(const std::string& text, int line);

// Throws ScriptError naming the line of the first bad command.
std::vector<Command> parseScript(const std::string& text);

}  // namespace engine::headless
