/*
 * Stateless text functions that return new values and leave the caller's string as it was.
 */
#include "shell/converter.h"

#include <cctype>
#include <cstdint>

#include "engine/log.h"

namespace {

// The value of the leading hexadecimal digits of a two-character pair.
std::uint8_t parseHexPair(const std::string& pair) {
  unsigned value = 0;
  for (char c : pair) {
    // "1G" stops at the G and gives 1, not 16. The casts matter because these functions are
    // undefined for negative char values.
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    int digit = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::vector<std::string> Converter::split(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(delimiter); at != std::string::npos;
       at = text.find(delimiter, start)) {
    // For "a,,b" the loop adds "a" and an empty piece, and the line after it adds "b".
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string Converter::trim(const std::string& text, const char* chars) {
  std::size_t first = text.find_first_not_of(chars);
  // Empty text, or text made up of trimmed characters alone, ends here; substr would throw on
  // npos.
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(chars);
  return text.substr(first, last - first + 1);
}

std::string Converter::replaceAll(std::string text, const std::string& from,
                                  const std::string& to) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool Converter::stringToBool(const std::string& text) {
  return text == "1" || text == "true";
}

bool Converter::stringToBool(const std::string& text, bool fallback) {
  return stringToBool(text) || fallback;
}

engine::Color4B Converter::fromARGB(const std::string& text, engine::Log& log) {
  // The exact length guarantees that the four pairs cut below exist.
  if (text.size() != 10 || text.compare(0, 2, "0x") != 0) {
    log.printf("not supeert format : %s", text.c_str());
    return {0, 0, 0, 255};
  }
  // Alpha comes first in the text but last in the colour: "0x80FF0000" gives {255, 0, 0, 128}.
  return {parseHexPair(text.substr(4, 2)), parseHexPair(text.substr(6, 2)),
          parseHexPair(text.substr(8, 2)), parseHexPair(text.substr(2, 2))};
}
