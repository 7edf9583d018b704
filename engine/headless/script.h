// The headless script: one command a line, '#' starts a comment, blank lines are skipped.
//
//   wait S | tap X Y | tap PICTURE [N] | tap NAME [N] | key CODE | background | foreground
//   | text WORDS | shot FILE.png | quit
//
// `text` types the rest of its line, as it stands after the one space that follows the word
// (a comment cut off first), into the field that asked for the keyboard.
//
// A line is at most kLongestLine bytes and holds no NUL byte: anything else is a bad line.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/result.h"

namespace engine::headless {

// The longest wait one command may ask for: a day of virtual time. A longer one is a mistake
// (a typo or a unit slip) that would otherwise step billions of frames.
inline constexpr double kLongestWait = 24 * 60 * 60;
// Far more than any command needs; a longer line is refused rather than held.
inline constexpr std::size_t kLongestLine = 64 * 1024;

struct Command {
  // TapNode touches a touchable node by its current picture or by its name.
  enum class Kind { Wait, TapAt, TapNode, Key, Text, Background, Foreground, Shot, Quit };
  Kind kind = Kind::Quit;
  int line = 0;        // 1-based line in the script
  double seconds = 0;  // wait
  float x = 0, y = 0;  // tap X Y
  std::string text{};  // tap PICTURE or NAME, shot FILE, text WORDS
  int index = 1;       // tap PICTURE N (1-based)
  int keyCode = 0;     // key
};

// The command on one line of a script (its 1-based number is `line`), nothing for a blank or
// comment line, or why the line is not a command.
Result<std::optional<Command>> parseCommand(const std::string& text, int line);

// Whether every line of `in`, read to its end, is a command, a blank or a comment: nothing, or
// "script line LINE: REASON" for its first bad line. Holds one line at a time.
Result<void> checkScript(std::istream& in);

// Every command of a script, or why not: "script line LINE: REASON" for its first bad line.
Result<std::vector<Command>> parseScript(const std::string& text);

// The next line of `in` without its '\n', nothing at the end of the input. A line longer than
// kLongestLine is read to its end, but only its first kLongestLine + 1 bytes are kept: enough
// for parseCommand to refuse it.
std::optional<std::string> readLine(std::istream& in);

}  // namespace engine::headless
