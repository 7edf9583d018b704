#include "engine/sdl/texture_cache.h"

#include <SDL.h>

namespace engine::sdl {

TextureCache::~TextureCache() {
  decoder_.reset();  // it may be writing into a pending texture
  for (auto& [path, pending] : pending_) SDL_DestroyTexture(pending.texture);
  for (auto& [path, texture] : textures_)
    if (texture.texture) SDL_DestroyTexture(texture.texture);
}

void TextureCache::decodeAhead() {
  if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
}

const Texture* TextureCache::get(const Picture& picture) {
  if (auto known = textures_.find(picture.path); known != textures_.end()) return &known->second;
  if (!decoder_) return &textures_.emplace(picture.path, load(picture)).first->second;
  const auto pending = pending_.find(picture.path);
  if (pending == pending_.end()) {
    if (!budget_.take(static_cast<std::size_t>(picture.size.width) *
                      static_cast<std::size_t>(picture.size.height) * 4))
      return nullptr;
    Pending started;
    if (!startPending(picture, started))
      return &textures_.emplace(picture.path, Texture{}).first->second;
    pending_.emplace(picture.path, started);
    decoder_->decode(picture.path, started.pixels);
    return nullptr;
  }
  DecodeOutcome outcome;
  if (!decoder_->take(picture.path, outcome)) return nullptr;
  const Texture done = finish(picture, pending->second, outcome);
  pending_.erase(pending);
  return &textures_.emplace(picture.path, done).first->second;
}

bool TextureCache::waitForPictures(double seconds) {
  return !decoder_ || decoder_->waitForAll(seconds);
}

Texture TextureCache::load(const Picture& picture) {
  Pending pending;
  if (!startPending(picture, pending)) return {};
  return finish(picture, pending, decodeInto(picture.path, pending.pixels));
}

bool TextureCache::startPending(const Picture& picture, Pending& pending) {
  // Decoded straight into the texture's own pixels: a converted copy beside the file and the
  // texture would add a third of the picture to the peak (7 MB for the menu's background).
  const int width = static_cast<int>(picture.size.width);
  const int height = static_cast<int>(picture.size.height);
  pending.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
  if (pending.texture && SDL_LockTexture(pending.texture, nullptr, &pending.pixels.pixels,
                                         &pending.pixels.pitch) == 0) {
    pending.pixels.width = width;
    pending.pixels.height = height;
    return true;
  }
  log_.printf("unreadable picture: %s (%s)", picture.name.c_str(), SDL_GetError());
  if (pending.texture) SDL_DestroyTexture(pending.texture);
  return false;
}

Texture TextureCache::finish(const Picture& picture, const Pending& pending,
                             const DecodeOutcome& outcome) {
  SDL_UnlockTexture(pending.texture);
  if (!outcome.error.empty()) {
    log_.printf("unreadable picture: %s (%s)", picture.name.c_str(), outcome.error.c_str());
    SDL_DestroyTexture(pending.texture);
    return {};
  }
  SDL_SetTextureBlendMode(pending.texture, SDL_BLENDMODE_BLEND);
  // Pictures are scaled to the window: smooth them rather than show blocks.
  SDL_SetTextureScaleMode(pending.texture, SDL_ScaleModeLinear);
  return {pending.texture, pending.pixels.width, pending.pixels.height, outcome.opaque};
}

}  // namespace engine::sdl
