/*
 * Keeps scaled textures in a map keyed by source texture, source part and wanted size, each entry
 * stamped with the frame that last asked for it. endFrame must follow each frame's requests: it
 * destroys entries without the current stamp, then moves the frame number on.
 */
#include "engine/sdl/scaled_copies.h"

namespace engine::sdl {

ScaledCopies::~ScaledCopies() {
  for (auto& [key, copy] : copies_)
    if (copy.scaled) SDL_DestroyTexture(copy.scaled);
}

SDL_Texture* ScaledCopies::get(SDL_Texture* texture, const SDL_Rect& from, int width, int height) {
  auto [it, added] = copies_.try_emplace({texture, from.x, from.y, from.w, from.h, width, height});
  Copy& copy = it->second;
  // An entry made in frame 5 and asked for in frame 6 passes, as 5 + 1 >= 6; a new one never does.
  const bool steady = !added && copy.lastFrame + 1 >= frame_;
  copy.lastFrame = frame_;
  // If scaling fails the entry stays null, and the next request tries again.
  if (!copy.scaled && steady) copy.scaled = scale(texture, from, width, height);
  return copy.scaled;
}

void ScaledCopies::endFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    if (it->second.scaled) SDL_DestroyTexture(it->second.scaled);
    it = copies_.erase(it);
  }
  ++frame_;
}

SDL_Texture* ScaledCopies::scale(SDL_Texture* texture, const SDL_Rect& from, int width,
                                 int height) {
  SDL_Texture* scaled =
      SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scaled) return nullptr;
  // The picture's own pixels, alpha and all: its tint and blending are applied when it is drawn.
  SDL_BlendMode blend;
  Uint8 r, g, b, a;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // Without blending the copy overwrites the new texture's undefined contents, alpha included.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_Texture* before = SDL_GetRenderTarget(target_);
  SDL_SetRenderTarget(target_, scaled);
  const bool drawn = SDL_RenderCopy(target_, texture, &from, nullptr) == 0;
  // The target and the source's settings are put back before the result is tested, so a failed
  // draw restores them too.
  SDL_SetRenderTarget(target_, before);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  if (!drawn) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  return scaled;
}

}  // namespace engine::sdl
