// Open fonts by file and pixel size. A font that cannot be opened is logged once per file and
// then gives nothing, so its labels draw as nothing.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/log.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontCache {
 public:
  explicit FontCache(Log& log) : log_(log) {}
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font file at `path` at `pixelSize` pixels to the em; null when it cannot be opened.
  TTF_Font* get(const std::string& path, int pixelSize);

 private:
  Log& log_;
  std::unordered_map<std::string, TTF_Font*> fonts_;  // by path and size
  std::set<std::string> reported_;
};

}  // namespace engine::sdl
