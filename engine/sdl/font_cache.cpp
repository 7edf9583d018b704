#include "engine/sdl/font_cache.h"

#include <SDL_ttf.h>

namespace engine::sdl {

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
  const std::string key = path + '\n' + std::to_string(pixelSize);
  if (auto known = fonts_.find(key); known != fonts_.end()) return known->second;
  // At the default 72 dots per inch a point is a pixel.
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && reported_.insert(path).second)
    log_.printf("unreadable font: %s (%s)", path.c_str(), TTF_GetError());
  fonts_.emplace(key, font);
  return font;
}

}  // namespace engine::sdl
