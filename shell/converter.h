// `Converter`: string utilities. The content-driven scenes cut the catalogue's comma lists with
// split; the rest completes the toolbox for texts read from files.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Log;
}

class Converter {
 public:
  Converter() = delete;

  // The pieces between occurrences of `delimiter`, in order. Empty pieces are kept and the
  // remainder after the last delimiter is always the final piece, so "" gives one empty piece.
  static std::vector<std::string> split(const std::string& text, char delimiter);

  // `text` without the leading and trailing characters that occur in `chars`.
  static std::string trim(const std::string& text, const char* chars);

  // Every occurrence of `from` replaced by `to`; the search resumes after the inserted text, so
  // replacement output is never searched again. An empty `from` leaves the text unchanged.
  static std::string replaceAll(std::string text, const std::string& from, const std::string& to);

  // True exactly for "1" and "true" (case-sensitive).
  static bool stringToBool(const std::string& text);
  // True for "1" and "true", or whenever `fallback` is true.
  static bool stringToBool(const std::string& text, bool fallback);

  // "0xAARRGGBB" as a colour. Each pair uses its leading hexadecimal digits and ignores the
  // rest, so a pair without one is 0. Any other shape logs a line and gives opaque black.
  static engine::Color4B fromARGB(const std::string& text, engine::Log& log);
};
