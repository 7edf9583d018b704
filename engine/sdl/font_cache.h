// Open fonts by file and pixel size. Only the faces used last are kept open, kKeptFaces of
// them: a window being resized asks for new pixel sizes all the time, and every face holds an
// open file and its glyphs. A face pushed out is closed. A font that cannot be opened is logged
// once per file and gives nothing; it is tried again kRetryFrames frames later, since what
// stopped it (no file handle left, say) may have passed. The font engine is loaded and started
// with the first font opened, and stopped with the cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/log.h"
#include "engine/sdl/font_library.h"

namespace engine::sdl {

class FontCache {
 public:
  // Enough for every font and size one screen shows, so that a still window opens each once.
  static constexpr std::size_t kKeptFaces = 24;
  // A second at 60 frames a second.
  static constexpr std::uint64_t kRetryFrames = 60;

  explicit FontCache(Log& log) : log_(log) {}
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font file at `path` at `pixelSize` pixels to the em; null when it cannot be opened.
  // The face may be closed by a later call: it is for use right away.
  TTF_Font* get(const std::string& path, int pixelSize);
  // Ends a frame: fonts that failed long enough ago may be tried again.
  void endFrame();

  // How many faces are open.
  std::size_t openFaces() const { return faces_.size(); }
  // The font engine, once a font has been opened.
  const FontLibrary* library() const { return library_; }

 private:
  struct Face {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };

  // Closes the face used longest ago.
  void closeOldest();
  // Loads and starts the font engine the first time; false (logged once) when it cannot be.
  bool startEngine();

  Log& log_;
  const FontLibrary* library_ = nullptr;  // started by this cache
  bool triedEngine_ = false;
  std::unordered_map<std::string, Face> faces_;              // by path and size
  std::unordered_map<std::string, std::uint64_t> failedAt_;  // frame, by path and size
  std::set<std::string> reported_;
  std::uint64_t frame_ = 0;
  std::uint64_t uses_ = 0;
};

}  // namespace engine::sdl
