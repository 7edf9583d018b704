#include "engine/headless/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::headless {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

double number(const std::string& text, int line) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v))
    throw ScriptError(line, "not a number: " + text);
  return v;
}

int whole(const std::string& text, int line) {
  const double v = number(text, line);
  if (v != std::floor(v) || std::abs(v) > 1e9)
    throw ScriptError(line, "not a whole number: " + text);
  return static_cast<int>(v);
}

void expectArgs(const std::vector<std::string>& w, std::size_t lo, std::size_t hi, int line) {
  if (w.size() - 1 < lo || w.size() - 1 > hi)
    throw ScriptError(line, "wrong number of arguments for " + w[0]);
}

Command parseLine(const std::vector<std::string>& w, int line) {
  Command c;
  c.line = line;
  const std::string& verb = w[0];
  if (verb == "wait") {
    expectArgs(w, 1, 1, line);
    c.kind = Command::Kind::Wait;
    c.seconds = number(w[1], line);
    if (c.seconds < 0) throw ScriptError(line, "negative wait: " + w[1]);
    if (c.seconds > kLongestWait) throw ScriptError(line, "a wait longer than a day: " + w[1]);
  } else if (verb == "tap") {
    expectArgs(w, 1, 2, line);
    char* end = nullptr;
    std::strtod(w[1].c_str(), &end);
    const bool coordinates = *end == '\0';
    if (coordinates) {
      expectArgs(w, 2, 2, line);
      c.kind = Command::Kind::TapAt;
      c.x = static_cast<float>(number(w[1], line));
      c.y = static_cast<float>(number(w[2], line));
    } else {
      c.kind = Command::Kind::TapNode;
      c.text = w[1];
      c.index = w.size() > 2 ? whole(w[2], line) : 1;
      if (c.index < 1) throw ScriptError(line, "the node number starts at 1: " + w[2]);
    }
  } else if (verb == "key") {
    expectArgs(w, 1, 1, line);
    c.kind = Command::Kind::Key;
    c.keyCode = whole(w[1], line);
  } else if (verb == "background" || verb == "foreground" || verb == "quit") {
    expectArgs(w, 0, 0, line);
    c.kind = verb == "background"   ? Command::Kind::Background
             : verb == "foreground" ? Command::Kind::Foreground
                                    : Command::Kind::Quit;
  } else if (verb == "shot") {
    expectArgs(w, 1, 1, line);
    c.kind = Command::Kind::Shot;
    c.text = w[1];
  } else {
    throw ScriptError(line, "unknown command: " + verb);
  }
  return c;
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& reason)
    : std::runtime_error("script line " + std::to_string(line) + ": " + reason),
      line_(line),
      reason_(reason) {}

std::optional<Command> parseCommand(const std::string& text, int line) {
  const auto hash = text.find('#');
  const auto w = words(hash == std::string::npos ? text : text.substr(0, hash));
  if (w.empty()) return std::nullopt;
  return parseLine(w, line);
}

std::vector<Command> parseScript(const std::string& text) {
  std::vector<Command> commands;
  std::istringstream in(text);
  int line = 0;
  for (std::string raw; std::getline(in, raw);)
    if (auto c = parseCommand(raw, ++line)) commands.push_back(std::move(*c));
  return commands;
}

}  // namespace engine::headless
