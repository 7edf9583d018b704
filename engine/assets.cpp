/*
 * Turns asset names into paths under the search roots and reads picture sizes, text, property
 * lists and sound lengths from the files found there. Names are resolved by fullPath, which takes
 * the first root that holds the file and gives an empty path otherwise. picture and soundSeconds
 * keep their results by name, failures included, so a file that appears or changes later goes
 * unnoticed; readText and readPlist read afresh at each call. Pictures are not decoded here: their
 * size comes from the first 24 bytes.
 */
#include "engine/assets.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/file_reader.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/sound_length.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// An asset name is a relative path that stays inside its root.
bool isAssetName(const std::string& name) {
  const fs::path path(name);
  if (name.empty() || path.is_absolute() || path.has_root_path()) return false;
  // The check goes by whole path parts, so a/../b is refused while a..b passes.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
  // Each byte is widened before its shift, as one of 0x80 or more moved up 24 bits would overflow
  // a signed int. The bytes 00 00 05 00 give 5 x 256 = 1280.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<Size> parsePngHeader(std::string_view head) {
  // A PNG starts with its 8-byte signature and then the IHDR chunk: length 13, type, width,
  // height (both big-endian).
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The fixed offsets below, up to byte 23, rely on this length check.
  if (head.size() < kPngHeaderSize) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
  if (std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return std::nullopt;
  if (bigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return std::nullopt;
  const auto width = bigEndian32(&bytes[16]);
  const auto height = bigEndian32(&bytes[20]);
  // The format allows 1 to 2^31 - 1 pixels on each side.
  constexpr std::uint32_t kMaxSide = 0x7fffffff;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Size> readPngSize(const std::string& path) {
  std::array<char, kPngHeaderSize> head{};
  std::ifstream in(path, std::ios::binary);
  // A file shorter than the header fails the read, as does one that did not open.
  if (!in.read(head.data(), head.size())) return std::nullopt;
  return parsePngHeader(std::string_view(head.data(), head.size()));
}

Assets::Assets(std::vector<std::string> searchRoots, Log& log)
    : roots_(std::move(searchRoots)), log_(log) {}

bool Assets::arrived(const std::vector<std::string>& parts) const {
  if (!arrived_) return true;
  for (const auto& part : parts)
    if (!arrived_(part)) return false;
  return true;
}

std::string Assets::fullPath(const std::string& name) const {
  // The observer hears the name before it is checked, so refused and missing names are reported
  // too.
  if (lookedUp_) lookedUp_(name);
  if (!isAssetName(name)) return {};
  for (const auto& root : roots_) {
    const auto path = fs::path(root) / name;
    // With an error code, a root that cannot be examined counts as not holding the file instead of
    // throwing, and the search goes on.
    std::error_code error;
    if (fs::is_regular_file(path, error)) return path.string();
  }
  return {};
}

const Picture& Assets::picture(const std::string& name) {
  if (const auto known = pictures_.find(name); known != pictures_.end()) return known->second;
  Picture picture{name, fullPath(name), {}};
  if (picture.path.empty()) {
    log_.printf("missing picture: %s", name.c_str());
  } else if (const auto size = readPngSize(picture.path); !size) {
    log_.printf("unreadable picture: %s", name.c_str());
  } else if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
    // Decoding it would take width x height x 4 bytes; like an unreadable one, it has no size
    // and is never decoded.
    log_.printf("picture too large: %s (%gx%g, at most %d on a side)", name.c_str(), size->width,
                size->height, kMaxPictureSide);
  } else {
    picture.size = *size;
  }
  // References into an unordered_map survive later insertions, so a caller may hold the one
  // returned here while other pictures are looked up.
  return pictures_.emplace(name, std::move(picture)).first->second;
}

Result<std::string> Assets::readText(const std::string& name) const {
  const auto path = fullPath(name);
  if (path.empty()) return Failure{name + ": missing"};
  auto file = readOrdinaryFile(path);
  if (!file.bytes) return Failure{path + " " + file.problem};
  return std::move(*file.bytes);
}

Result<Value> Assets::readPlist(const std::string& name) const {
  const auto path = fullPath(name);
  if (path.empty()) return Failure{PlistError(name, 0, "missing").what()};
  auto file = readOrdinaryFile(path);
  if (!file.bytes) return Failure{PlistError(name, 0, file.problem).what()};
  // The parser says what is wrong by throwing; here that becomes the failure's reason.
  try {
    return parsePlist(*file.bytes, name);
  } catch (const PlistError& error) {
    return Failure{error.what()};
  }
}

std::optional<double> Assets::soundSeconds(const std::string& name) {
  if (const auto known = soundSeconds_.find(name); known != soundSeconds_.end())
    return known->second;
  std::optional<double> seconds;
  if (const auto path = fullPath(name); !path.empty()) {
    if (const auto file = readOrdinaryFile(path); file.bytes) seconds = mp3Seconds(*file.bytes);
  }
  return soundSeconds_.emplace(name, seconds).first->second;
}

}  // namespace engine
