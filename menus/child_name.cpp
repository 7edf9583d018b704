#include "menus/child_name.h"

#include <optional>
#include <vector>

namespace child_name {

namespace {

constexpr const char* kEmpty = "Nama belum diisi.";
constexpr const char* kTooLong = "Nama terlalu panjang: paling banyak 20 huruf.";
constexpr const char* kOtherSigns = "Nama hanya boleh berisi huruf, angka, dan spasi.";

// One code point decoded from UTF-8, with where it starts; nothing where the bytes are not
// UTF-8 (an overlong form, a surrogate, a stray continuation byte).
struct CodePoint {
  char32_t value;
  std::size_t start, size;
};

std::optional<CodePoint> decodeAt(const std::string& s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char first = byte(at);
  std::size_t size = 0;
  char32_t value = 0, least = 0;
  if (first < 0x80) return CodePoint{first, at, 1};
  if ((first & 0xE0) == 0xC0)
    size = 2, value = first & 0x1F, least = 0x80;
  else if ((first & 0xF0) == 0xE0)
    size = 3, value = first & 0x0F, least = 0x800;
  else if ((first & 0xF8) == 0xF0)
    size = 4, value = first & 0x07, least = 0x10000;
  else
    return std::nullopt;
  if (at + size > s.size()) return std::nullopt;
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return CodePoint{value, at, size};
}

// Every code point of `s`; a byte that is not UTF-8 stands as U+FFFD, one byte long.
std::vector<CodePoint> decode(const std::string& s) {
  std::vector<CodePoint> points;
  for (std::size_t at = 0; at < s.size();) {
    const auto point = decodeAt(s, at);
    points.push_back(point.value_or(CodePoint{0xFFFD, at, 1}));
    at += points.back().size;
  }
  return points;
}

bool between(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

// Marks that sit on the letter before them: the Latin combining accents, and the Arabic
// harakat, tanwin, shadda, sukun, the dagger alif and the Qur'anic marks.
bool isMark(char32_t c) {
  return between(c, 0x0300, 0x036F) || between(c, 0x0610, 0x061A) || between(c, 0x064B, 0x065F) ||
         c == 0x0670 || between(c, 0x06D6, 0x06DC) || between(c, 0x06DF, 0x06E4) ||
         between(c, 0x06E7, 0x06E8) || between(c, 0x06EA, 0x06ED);
}

bool isLatinLetter(char32_t c) {
  return between(c, 'A', 'Z') || between(c, 'a', 'z') ||
         (between(c, 0x00C0, 0x024F) && c != 0x00D7 && c != 0x00F7);
}

// The Arabic letters, with the tatweel that stretches them and the letters of the languages
// written in Arabic script.
bool isArabicLetter(char32_t c) {
  return between(c, 0x0620, 0x064A) || between(c, 0x066E, 0x066F) || between(c, 0x0671, 0x06D3) ||
         c == 0x06D5 || between(c, 0x06EE, 0x06EF) || between(c, 0x06FA, 0x06FC) || c == 0x06FF;
}

bool isDigit(char32_t c) {
  return between(c, '0', '9') || between(c, 0x0660, 0x0669) || between(c, 0x06F0, 0x06F9);
}

// Where each character a reader sees starts, in code points.
std::vector<std::size_t> clusterStarts(const std::vector<CodePoint>& points) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (i == 0 || !isMark(points[i].value)) starts.push_back(i);
  return starts;
}

// The name with its spaces at either end dropped and each run inside made one.
std::string tidySpaces(const std::string& typed) {
  std::string out;
  bool spaceWaiting = false;
  for (char c : typed) {
    if (c == ' ') {
      spaceWaiting = !out.empty();
      continue;
    }
    if (spaceWaiting) out += ' ';
    spaceWaiting = false;
    out += c;
  }
  return out;
}

bool onlyAllowedSigns(const std::vector<CodePoint>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const char32_t c = points[i].value;
    const bool markOnLetter =
        isMark(c) && i > 0 && !isDigit(points[i - 1].value) && points[i - 1].value != ' ';
    if (!(isLatinLetter(c) || isArabicLetter(c) || isDigit(c) || c == ' ' || markOnLetter))
      return false;
  }
  return true;
}

}  // namespace

engine::Result<std::string> check(const std::string& typed) {
  const std::string name = tidySpaces(typed);
  if (name.empty()) return engine::Failure{kEmpty};
  const auto points = decode(name);
  if (!onlyAllowedSigns(points)) return engine::Failure{kOtherSigns};
  if (length(name) > kLongest) return engine::Failure{kTooLong};
  return name;
}

int length(const std::string& text) {
  return static_cast<int>(clusterStarts(decode(text)).size());
}

std::string withoutLast(const std::string& text) {
  const auto points = decode(text);
  const auto starts = clusterStarts(points);
  if (starts.empty()) return text;
  return text.substr(0, points[starts.back()].start);
}

}  // namespace child_name
