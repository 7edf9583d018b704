#include "engine/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

namespace {

bool allOpaque(const void* argb, int pitch, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb) + y * pitch);
    for (int x = 0; x < width; ++x)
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
  Texture loaded = convertedInto(file);
  SDL_FreeSurface(file);
  if (!loaded.texture) {
    log_.printf("unreadable picture: %s (%s)", picture.name.c_str(), SDL_GetError());
    return {};
  }
  // Pictures are scaled to the window: smooth them rather than show blocks.
  SDL_SetTextureScaleMode(loaded.texture, SDL_ScaleModeLinear);
  return loaded;
}

Texture TextureCache::convertedInto(SDL_Surface* file) {
  // Converted straight into the texture's own pixels: a converted copy beside the file and the
  // texture would add a third of the picture to the peak (7 MB for the menu's background).
  SDL_Texture* texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, file->w, file->h);
  if (!texture) return {};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return {};
  }
  const bool converted =
      SDL_ConvertPixels(file->w, file->h, file->format->format, file->pixels, file->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  const bool opaque = converted && allOpaque(pixels, pitch, file->w, file->h);
  SDL_UnlockTexture(texture);
  if (!converted) {
    SDL_DestroyTexture(texture);
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {texture, file->w, file->h, opaque};
}

}  // namespace engine::sdl
