#include "engine/decimal.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Skips the digits at `at`; how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return at - start;
}

bool skipSign(std::string_view text, std::size_t& at) {
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  return true;
}

bool hasDecimalShape(std::string_view text) {
  std::size_t at = 0;
  skipSign(text, at);
  std::size_t digits = skipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += skipDigits(text, at);
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    skipSign(text, at);
    if (skipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

}  // namespace

bool parseDecimal(std::string_view text, double& value) {
  if (!hasDecimalShape(text)) return false;
  // The shape is checked first, so strtod only ever sees plain decimal digits.
  const std::string copy(text);
  value = std::strtod(copy.c_str(), nullptr);
  return true;
}

}  // namespace engine
