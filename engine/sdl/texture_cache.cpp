/*
 * Brings each picture from a locked streaming texture into a map entry under its path. Without a
 * decoder, load() makes the texture, decodes into it and finishes it in one call. With one,
 * startAhead() parks the locked texture in pending_, and a later get() takes the outcome, finishes
 * it and stores it. A picture that fails is stored as an empty texture, so later calls find it and
 * do not try again.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

TextureCache::~TextureCache() {
  decoder_.reset();  // it may be writing into a pending texture
  for (auto& [path, pending] : pending_) SDL_DestroyTexture(pending.texture);
  for (auto& [path, texture] : textures_) {
    if (texture.texture && !texture.released) SDL_DestroyTexture(texture.texture);
    if (texture.standIn) SDL_DestroyTexture(texture.standIn);
  }
}

void TextureCache::decodeAhead() {
  if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
}

const Texture* TextureCache::get(const Picture& picture) {
  const auto known = textures_.find(picture.path);
  const auto pending = pending_.find(picture.path);
  if (known != textures_.end() && pending == pending_.end()) return &known->second;
  if (!decoder_) return store(picture.path, load(picture));
  if (pending == pending_.end()) {
    if (startAhead(picture)) return nullptr;
    // Not begun this frame, or its texture could not be made: then it is there as nothing.
    const auto failed = textures_.find(picture.path);
    return failed == textures_.end() ? nullptr : &failed->second;
  }
  DecodeOutcome outcome;
  if (!decoder_->take(picture.path, outcome)) return nullptr;
  const Texture done = finish(picture, pending->second, outcome);
  // Erased only after finish() has read the entry, as erasing ends the life of what the iterator
  // refers to.
  pending_.erase(pending);
  return store(picture.path, done);
}

bool TextureCache::startAhead(const Picture& picture) {
  // Four bytes a pixel: a 100 x 50 picture asks the budget for 20000.
  if (!budget_.take(static_cast<std::size_t>(picture.size.width) *
                    static_cast<std::size_t>(picture.size.height) * 4))
    return false;
  Pending started;
  if (!startPending(picture, started)) {
    store(picture.path, Texture{});
    return false;
  }
  // The texture stays locked from here until finish(), because the decoder writes into its pixels
  // meanwhile.
  pending_.emplace(picture.path, started);
  decoder_->decode(picture.path, started.pixels);
  return true;
}

const Texture* TextureCache::store(const std::string& path, Texture done) {
  Texture& entry = textures_[path];
  done.standIn = entry.standIn;
  entry = done;
  return &entry;
}

SDL_Texture* TextureCache::release(SDL_Texture* texture) {
  for (auto& [path, entry] : textures_) {
    if (entry.texture != texture || entry.released) continue;
    if (!entry.standIn)
      entry.standIn =
          SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!entry.standIn) return nullptr;
    SDL_DestroyTexture(entry.texture);
    // Width, height and opaque are left as they were and go on describing the whole picture.
    entry.texture = entry.standIn;
    entry.released = true;
    return entry.standIn;
  }
  return nullptr;
}

std::size_t TextureCache::released() const {
  return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(),
                                                [](const auto& t) { return t.second.released; }));
}

void TextureCache::restore(const Picture& picture) {
  const auto known = textures_.find(picture.path);
  if (known == textures_.end() || !known->second.released || pending_.count(picture.path)) return;
  if (!decoder_) {
    store(picture.path, load(picture));
    return;
  }
  // If the budget refuses, the entry stays released and a later restore() can start it.
  startAhead(picture);
}

// Decoded pictures still wait in pending_ afterwards; get() moves them into textures_.
bool TextureCache::waitForPictures(double seconds) {
  return !decoder_ || decoder_->waitForAll(seconds);
}

Texture TextureCache::load(const Picture& picture) {
  Pending pending;
  if (!startPending(picture, pending)) return {};
  return finish(picture, pending, decodeInto(picture.path, pending.pixels));
}

// On success the texture is left locked, and finish() must follow to unlock it.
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
  // Logged before the texture is destroyed, while SDL_GetError() still tells of the call that
  // failed.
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
