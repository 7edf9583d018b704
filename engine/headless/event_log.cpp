/*
 * Turns what happens in a run into lines of text on a stream. The report methods build a field
 * string and pass it to `add`, which takes the time from the clock, makes the fields printable,
 * then writes the line and may keep the event. Quoted text is treated twice: `quoted` escapes
 * quotes and backslashes first, and `printable` then escapes single bytes.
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

namespace {

// The parameter is unsigned so that 0xff prints as \xff; a negative char would widen to an int and
// print eight digits.
void escape(unsigned char byte, std::string& out) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
  out += escaped;
}

// The length of the well-formed UTF-8 sequence of two to four bytes that starts `text` at
// `at`, or 0: no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t sequenceAt(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // The narrowed bounds turn away e0 80 80 (overlong), ed a0 80 (the surrogate U+D800) and f4 90
  // 80 80 (past U+10FFFF). Leads c0 and c1 could only start overlong forms, so they match no
  // branch.
  unsigned char low = 0x80, high = 0xbf;  // the bounds of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // The size is tested first, so a text cut off after its lead byte is refused before a second
  // byte is read.
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

}  // namespace

std::string printable(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7f) {
      s += text[at++];
    } else if (const std::size_t length = byte >= 0x80 ? sequenceAt(text, at) : 0; length) {
      s.append(text, at, length);
      at += length;
    } else {
      // Only one byte is used up, and the next is judged afresh: e2 82 41 comes out as \xe2\x82A.
      escape(byte, s);
      ++at;
    }
  }
  return s;
}

// A value that is whole in tenths gets one decimal, so 1 gives 1.0. Others go through %g: 0.25 is
// 2.5 tenths, half a tenth from a whole one, and stays 0.25.
std::string decimal(double value) {
  char buf[32];
  if (std::abs(value * 10 - std::round(value * 10)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%.1f", value);
  else
    std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

EventLog::EventLog(std::ostream& out, std::function<double()> clock, Keeping keeping)
    : out_(out), clock_(std::move(clock)), keeping_(keeping) {}

void EventLog::add(const std::string& kind, const std::string& fields) {
  // Only the fields are made printable; `kind` goes out as given.
  Event event{clock_(), kind, printable(fields)};
  out_ << event.line() << '\n' << std::flush;
  if (keeping_ == Keeping::Everything) events_.push_back(std::move(event));
}

void EventLog::commandDone(int line) {
  add("done", std::to_string(line));
}

void EventLog::commandFailed(int line, const std::string& reason) {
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

void EventLog::waitStarted(const std::string& screen, const std::vector<std::string>& parts) {
  std::string fields = screen;
  for (const auto& part : parts) fields += " " + part;
  add("waiting", fields);
}

void EventLog::frameLoopChanged(bool running) {
  add("frame", running ? "running" : "paused");
}

void EventLog::ended() {
  add("quit", "");
}

}  // namespace engine::headless
