#include "engine/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

namespace {

bool allOpaque(const SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_)
    if (texture.texture) SDL_DestroyTexture(texture.texture);
}

const Texture& TextureCache::get(const Picture& picture) {
  if (auto known = textures_.find(picture.path); known != textures_.end()) return known->second;
  return textures_.emplace(picture.path, load(picture)).first->second;
}

Texture TextureCache::load(const Picture& picture) {
  SDL_Surface* file = IMG_Load(picture.path.c_str());
  if (!file) {
    log_.printf("unreadable picture: %s (%s)", picture.name.c_str(), IMG_GetError());
    return {};
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(file);
  if (!surface) {
    log_.printf("unreadable picture: %s (%s)", picture.name.c_str(), SDL_GetError());
    return {};
  }
  Texture loaded{SDL_CreateTextureFromSurface(target_, surface), surface->w, surface->h,
                 allOpaque(surface)};
  SDL_FreeSurface(surface);
  if (!loaded.texture) {
    log_.printf("unreadable picture: %s (%s)", picture.name.c_str(), SDL_GetError());
    return {};
  }
  // Pictures are scaled to the window: smooth them rather than show blocks.
  SDL_SetTextureScaleMode(loaded.texture, SDL_ScaleModeLinear);
  return loaded;
}

}  // namespace engine::sdl
