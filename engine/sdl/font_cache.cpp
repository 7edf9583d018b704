/*
 * Hands out open fonts from a map, opening a missing one on request and closing the least recently
 * used when the map is full. Requests advance a use counter that picks the face to close, while
 * endFrame advances a frame counter that decides when a failed font may be tried again.
 */
#include "engine/sdl/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine::sdl {

FontCache::~FontCache() {
  if (!library_) return;
  // Fonts must be closed before the library that made them is stopped.
  for (auto& [key, face] : faces_) library_->closeFont(face.font);
  library_->quit();
}

bool FontCache::startEngine() {
  if (triedEngine_) return library_ != nullptr;
  triedEngine_ = true;
  std::string problem;
  const FontLibrary* library = fontLibrary(problem);
  if (!library) {
    log_.printf("no font engine (%s); no text is drawn", problem.c_str());
    return false;
  }
  if (library->init() != 0) {
    log_.printf("no font engine (%s); no text is drawn", TTF_GetError());
    return false;
  }
  // Set only after init succeeded, so the destructor never stops an engine that did not start.
  library_ = library;
  return true;
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
  const std::string key = path + '\n' + std::to_string(pixelSize);
  if (auto kept = faces_.find(key); kept != faces_.end()) {
    kept->second.lastUse = ++uses_;
    return kept->second.font;
  }
  if (failedAt_.count(key) || !startEngine()) return nullptr;
  // Closing first keeps the count within kKeptFaces and frees a file handle for the open.
  if (faces_.size() >= kKeptFaces) closeOldest();
  // At the default 72 dots per inch a point is a pixel.
  TTF_Font* font = library_->openFont(path.c_str(), pixelSize);
  if (!font) {
    if (reported_.insert(path).second)
      log_.printf("unreadable font: %s (%s)", path.c_str(), TTF_GetError());
    failedAt_[key] = frame_;
    return nullptr;
  }
  faces_.emplace(key, Face{font, ++uses_});
  return font;
}

void FontCache::endFrame() {
  ++frame_;
  // A font that failed in frame 10 is forgotten when the counter reaches 70.
  std::erase_if(failedAt_,
                [&](const auto& failed) { return frame_ - failed.second >= kRetryFrames; });
}

void FontCache::closeOldest() {
  const auto oldest = std::min_element(faces_.begin(), faces_.end(), [](auto& a, auto& b) {
    return a.second.lastUse < b.second.lastUse;
  });
  library_->closeFont(oldest->second.font);
  faces_.erase(oldest);
}

}  // namespace engine::sdl
