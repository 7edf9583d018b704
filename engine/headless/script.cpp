#include "engine/headless/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::headless {

namespace {

// How much of a refused long line its error quotes.
constexpr std::size_t kQuotedBytes = 32;

using Words = std::vector<std::string>;

Words words(const std::string& line) {
  std::istringstream in(line);
  Words out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// strtod also reads hexadecimal ("0x10" is 16, "0x1p4" too): a script writes its numbers in
// decimal, and a slip such as "wait 0x10" must not pass as sixteen seconds.
bool hexadecimal(const std::string& text) {
  return text.find_first_of("xX") != std::string::npos;
}

Result<double> number(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v) || hexadecimal(text))
    return Failure{"not a number: " + text};
  return v;
}

Result<int> whole(const std::string& text) {
  const auto v = number(text);
  if (!v) return Failure{v.reason()};
  // The bound keeps the cast below inside a 32-bit int, since casting a double that is out of
  // range is undefined. "2.0" and "1e3" pass as 2 and 1000.
  if (v.value() != std::floor(v.value()) || std::abs(v.value()) > 1e9)
    return Failure{"not a whole number: " + text};
  return static_cast<int>(v.value());
}

// Whether the whole word reads as a number, even one that is not finite: then it is a
// coordinate, and a bad one is an error rather than a name.
bool looksNumeric(const std::string& text) {
  // For "12.png" strtod stops at the 'p', so a picture name that starts with digits stays a name.
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return *end == '\0';
}

// w[0] is the verb and is not counted. `w` must not be empty, or size() - 1 would wrap round;
// parseCommand returns early for a line without words.
bool argumentsBetween(const Words& w, std::size_t lo, std::size_t hi) {
  return w.size() - 1 >= lo && w.size() - 1 <= hi;
}

Failure wrongArguments(const Words& w) {
  return Failure{"wrong number of arguments for " + w[0]};
}

Result<Command> wait(const Words& w, Command c) {
  if (!argumentsBetween(w, 1, 1)) return wrongArguments(w);
  const auto seconds = number(w[1]);
  if (!seconds) return Failure{seconds.reason()};
  if (seconds.value() < 0) return Failure{"negative wait: " + w[1]};
  if (seconds.value() > kLongestWait) return Failure{"a wait longer than a day: " + w[1]};
  c.kind = Command::Kind::Wait;
  c.seconds = seconds.value();
  return c;
}

Result<Command> tap(const Words& w, Command c) {
  if (!argumentsBetween(w, 1, 2)) return wrongArguments(w);
  // The first argument chooses the form: "tap 10 20" is a point, "tap play.png 2" a node. A
  // numeric first argument needs a second, so "tap 10" is refused rather than taken as a name.
  if (looksNumeric(w[1])) {
    if (!argumentsBetween(w, 2, 2)) return wrongArguments(w);
    const auto x = number(w[1]);
    if (!x) return Failure{x.reason()};
    const auto y = number(w[2]);
    if (!y) return Failure{y.reason()};
    c.kind = Command::Kind::TapAt;
    c.x = static_cast<float>(x.value());
    c.y = static_cast<float>(y.value());
    return c;
  }
  c.kind = Command::Kind::TapNode;
  c.text = w[1];
  if (w.size() > 2) {
    const auto index = whole(w[2]);
    if (!index) return Failure{index.reason()};
    if (index.value() < 1) return Failure{"the node number starts at 1: " + w[2]};
    c.index = index.value();
  }
  return c;
}

Result<Command> key(const Words& w, Command c) {
  if (!argumentsBetween(w, 1, 1)) return wrongArguments(w);
  const auto code = whole(w[1]);
  if (!code) return Failure{code.reason()};
  c.kind = Command::Kind::Key;
  c.keyCode = code.value();
  return c;
}

Result<Command> bare(const Words& w, Command c, Command::Kind kind) {
  if (!argumentsBetween(w, 0, 0)) return wrongArguments(w);
  c.kind = kind;
  return c;
}

Result<Command> shot(const Words& w, Command c) {
  if (!argumentsBetween(w, 1, 1)) return wrongArguments(w);
  c.kind = Command::Kind::Shot;
  c.text = w[1];
  return c;
}

// What `text` types: the line after the word and the one space or tab that follows it, so that
// runs of spaces inside reach the field as a keyboard would give them. A '\r' left by a file
// written with carriage returns is no key.
Result<Command> text(const std::string& line, Command c) {
  const auto verb = line.find("text");
  std::string typed = line.substr(verb + 4);
  if (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.erase(0, 1);
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  if (typed.find_first_not_of(" \t") == std::string::npos) return Failure{"nothing to type"};
  c.kind = Command::Kind::Text;
  c.text = std::move(typed);
  return c;
}

Result<Command> parseWords(const Words& w, const std::string& line, int number) {
  Command c;
  c.line = number;
  const std::string& verb = w[0];
  if (verb == "text") return text(line, c);
  if (verb == "wait") return wait(w, c);
  if (verb == "tap") return tap(w, c);
  if (verb == "key") return key(w, c);
  if (verb == "background") return bare(w, c, Command::Kind::Background);
  if (verb == "foreground") return bare(w, c, Command::Kind::Foreground);
  if (verb == "quit") return bare(w, c, Command::Kind::Quit);
  if (verb == "shot") return shot(w, c);
  return Failure{"unknown command: " + verb};
}

}  // namespace

Result<std::optional<Command>> parseCommand(const std::string& text, int line) {
  if (text.size() > kLongestLine)
    return Failure{"a line longer than " + std::to_string(kLongestLine) +
                   " bytes: " + text.substr(0, kQuotedBytes) + "..."};
  // A NUL would silently end a file name where the system reads it.
  if (text.find('\0') != std::string::npos) return Failure{"a NUL byte in the line"};
  const auto hash = text.find('#');
  const std::string uncommented = hash == std::string::npos ? text : text.substr(0, hash);
  const auto w = words(uncommented);
  if (w.empty()) return std::optional<Command>();
  auto command = parseWords(w, uncommented, line);
  if (!command) return Failure{command.reason()};
  return std::optional<Command>(std::move(command).value());
}

Result<void> checkScript(std::istream& in) {
  int line = 0;
  while (const auto raw = readLine(in)) {
    if (auto command = parseCommand(*raw, ++line); !command)
      return Failure{"script line " + std::to_string(line) + ": " + command.reason()};
  }
  return {};
}

Result<std::vector<Command>> parseScript(const std::string& text) {
  std::vector<Command> commands;
  std::istringstream in(text);
  int line = 0;
  for (std::string raw; std::getline(in, raw);) {
    auto command = parseCommand(raw, ++line);
    if (!command) return Failure{"script line " + std::to_string(line) + ": " + command.reason()};
    // Lines without a command add nothing here, but they were counted, so the numbers in errors
    // and commands match the script.
    if (command.value()) commands.push_back(*command.value());
  }
  return commands;
}

std::optional<std::string> readLine(std::istream& in) {
  using Traits = std::istream::traits_type;
  std::streambuf* input = in.rdbuf();
  std::string line;
  bool read = false;
  for (auto c = input->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = input->sbumpc()) {
    read = true;
    if (c == '\n') return line;
    if (line.size() <= kLongestLine) line.push_back(Traits::to_char_type(c));
  }
  // Text after the last '\n' still counts as a line: "a\nb" gives "a", then "b", then nothing. The
  // flag is set by hand because reading the buffer directly does not touch the stream's state.
  in.setstate(std::ios::eofbit);
  if (!read) return std::nullopt;
  return line;
}

}  // namespace engine::headless
