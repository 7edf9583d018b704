// Access to the asset tree: search roots, full paths, picture sizes (read from the PNG header,
// so layout is the same with and without a display), sound lengths (from the MP3's frames, so
// timing is too), text and property-list files.
//
// Failures follow docs/errors.md: a picture that cannot be had is logged here, once per name,
// and comes back as a picture without a size; a text or property list that cannot be read
// comes back as a Result whose reason the caller says, in its own words, in its one log line.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/result.h"
#include "engine/value.h"

namespace engine {

class Log;

struct Picture {
  std::string name;  // the asset name asked for, e.g. "menu/bg.png"
  std::string path;  // full path; empty when the file is missing
  Size size;         // pixel size; zero when missing or unreadable
  bool valid() const { return !path.empty() && size.width > 0 && size.height > 0; }
};

// No shipped picture is larger on a side; a larger one is refused before it is decoded.
inline constexpr int kMaxPictureSide = 4096;
// The signature and the IHDR chunk up to the height.
inline constexpr std::size_t kPngHeaderSize = 24;

// The size a PNG's first kPngHeaderSize bytes give; nullopt when they are not a PNG header.
std::optional<Size> parsePngHeader(std::string_view head);
// The size of a PNG file, from its IHDR chunk; nullopt when the file is not a readable PNG.
std::optional<Size> readPngSize(const std::string& path);

class Assets {
 public:
  Assets(std::vector<std::string> searchRoots, Log& log);

  const std::vector<std::string>& searchRoots() const { return roots_; }
  // The full path of an asset name, searching the roots in order; empty when not found.
  std::string fullPath(const std::string& name) const;
  bool exists(const std::string& name) const { return !fullPath(name).empty(); }

  // A picture's path and size; a missing, unreadable or too large picture has no size and logs
  // one line (once per name).
  const Picture& picture(const std::string& name);
  // The file's whole contents; a failure when it is missing or not an ordinary file of at most
  // kMaxInputFileSize bytes ("credits.txt: missing", "/path/credits.txt is a folder, ...").
  Result<std::string> readText(const std::string& name) const;
  // The property list `name`; a failure naming the asset, and the line when it is malformed
  // ("data.plist: line 3: ...", "data.plist: missing").
  Result<Value> readPlist(const std::string& name) const;
  // How long the sound `name` plays, in seconds (mp3Seconds); nullopt when it is missing or
  // not an MP3, as nothing of it is heard then. Read once per name.
  std::optional<double> soundSeconds(const std::string& name);

  // Whether the named parts of the tree are there to be read ("*": every part). A tree on disk
  // always is; a web page that fetches the tree in parts behind the splash says through
  // `arrived` which of them it has written.
  using Arrival = std::function<bool(const std::string& part)>;
  void setArrival(Arrival arrived) { arrived_ = std::move(arrived); }
  bool arrived(const std::vector<std::string>& parts) const;
  bool allArrived() const { return arrived({"*"}); }

  // Told every asset name looked up, once per lookup: what a check compares with the parts a
  // screen declares it needs.
  void setLookupObserver(std::function<void(const std::string& name)> observer) {
    lookedUp_ = std::move(observer);
  }

  Log& log() { return log_; }

 private:
  std::vector<std::string> roots_;
  Log& log_;
  Arrival arrived_;
  std::function<void(const std::string&)> lookedUp_;
  std::unordered_map<std::string, Picture> pictures_;
  std::unordered_map<std::string, std::optional<double>> soundSeconds_;
};

}  // namespace engine
