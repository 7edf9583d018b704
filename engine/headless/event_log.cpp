/*
 * Turns each reported effect into one stamped line of text and flushes it at once. The reports all
 * go through add, which reads the clock, escapes the fields and keeps the event only if asked to;
 * the other methods just choose the kind and lay out the fields.
 */
#include "engine/headless/event_log.h"

#include <cmath>
#include <cstdio>

namespace engine::headless {

std::string Event::line() const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", time);
  std::string s = std::string(stamp) + " " + kind;
  if (!fields.empty()) s += " " + fields;
  return s;
}

std::string quoted(const std::string& text) {
  std::string s = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

std::string printable(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would compare as below 0x20; the cast lets UTF-8
    // text through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      s += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    s += escaped;
  }
  return s;
}

std::string decimal(double value) {
  char buf[32];
  // A value on a whole tenth gets one decimal, so 1 gives "1.0"; 0.25 is 2.5 tenths and falls to
  // %g, which gives "0.25".
  if (std::abs(value * 10 - std::round(value * 10)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%.1f", value);
  else
    std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

EventLog::EventLog(std::ostream& out, std::function<double()> clock, Keeping keeping)
    : out_(out), clock_(std::move(clock)), keeping_(keeping) {}

void EventLog::add(const std::string& kind, const std::string& fields) {
  Event event{clock_(), kind, printable(fields)};
  out_ << event.line() << '\n' << std::flush;
  if (keeping_ == Keeping::Everything) events_.push_back(std::move(event));
}

void EventLog::commandDone(int line) {
  add("done", std::to_string(line));
}

void EventLog::commandFailed(int line, const std::string& reason) {
  // Quoting comes before the escaping in add, so a newline in the reason shows as \x0a with a
  // single backslash.
  add("error", std::to_string(line) + " " + quoted(reason));
}

void EventLog::write(const std::string& line) {
  add("log", quoted(line));
}

void EventLog::sceneStarted(const std::string& screen, const Transition& transition) {
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.3f", transition.duration);
  add("scene", screen);
  add("transition", std::string(transitionName(transition.kind)) + " " + duration);
}

void EventLog::frameLoopChanged(bool running) {
  add("frame", running ? "running" : "paused");
}

void EventLog::ended() {
  add("quit", "");
}

}  // namespace engine::headless
