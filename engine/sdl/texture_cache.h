// Pictures as textures of one SDL renderer: each file is loaded the first time it is drawn and
// shared by every sprite and button that shows it until the cache goes. A file that cannot be
// loaded is logged once and then drawn as nothing. Textures are kept in 32-bit ARGB, the
// software renderer's own format, so that its blits need no conversion.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/assets.h"
#include "engine/log.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

struct Texture {
  SDL_Texture* texture = nullptr;  // null when the file could not be loaded
  int width = 0;
  int height = 0;
  // No pixel lets the background through: drawn at full opacity it can be copied unblended.
  bool opaque = false;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* target, Log& log) : target_(target), log_(log) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Texture& get(const Picture& picture);
  // How many files have been loaded (or tried).
  std::size_t size() const { return textures_.size(); }

 private:
  Texture load(const Picture& picture);
  // A texture of the decoded `file`'s pixels; no texture when it cannot be made.
  Texture convertedInto(SDL_Surface* file);

  SDL_Renderer* target_;
  Log& log_;
  std::unordered_map<std::string, Texture> textures_;  // by full path
};

}  // namespace engine::sdl
