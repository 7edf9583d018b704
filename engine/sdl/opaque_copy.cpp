#include "engine/sdl/opaque_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

namespace {

// Far beyond any output; past it a cut to int would overflow.
constexpr float kFarthest = 1e8f;

// What of each texel reaches an output in `format`: all of it where the output keeps alpha,
// the colour only where it does not (as SDL's own copy leaves the unused byte at zero).
bool maskFor(Uint32 format, Uint32& mask) {
  if (format == SDL_PIXELFORMAT_ARGB8888) {
    mask = 0xffffffffu;
    return true;
  }
  if (format == SDL_PIXELFORMAT_RGB888) {
    mask = 0x00ffffffu;
    return true;
  }
  return false;
}

void copyRows(const std::uint8_t* source, int sourcePitch, std::uint8_t* out, int outPitch,
              int width, int height, Uint32 mask) {
  const std::size_t bytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y, source += sourcePitch, out += outPitch) {
    if (mask == 0xffffffffu) {
      std::memcpy(out, source, bytes);
      continue;
    }
    // Word by word through memcpy, so that the loop runs on vector lanes whatever the alignment.
    for (int x = 0; x < width; ++x) {
      Uint32 texel;
      std::memcpy(&texel, source + 4 * x, 4);
      texel &= mask;
      std::memcpy(out + 4 * x, &texel, 4);
    }
  }
}

}  // namespace

SDL_Rect placedAt(const SDL_FRect& to) {
  const auto cut = [](float v) { return static_cast<int>(std::clamp(v, -kFarthest, kFarthest)); };
  return {cut(to.x), cut(to.y), cut(to.w), cut(to.h)};
}

bool copyOpaque(SDL_Renderer* target, SDL_Surface* pixels, SDL_Texture* texture,
                const SDL_Rect* from, const SDL_FRect& to, const SDL_Rect* clip) {
  Uint32 format = 0;
  int access = 0, width = 0, height = 0;
  Uint32 mask = 0;
  if (!pixels || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
      !maskFor(pixels->format->format, mask))
    return false;
  const SDL_Rect part = from ? *from : SDL_Rect{0, 0, width, height};
  if (part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > width ||
      part.y + part.h > height)
    return false;
  const SDL_Rect placed = placedAt(to);
  if (placed.w != part.w || placed.h != part.h) return false;
  const SDL_Rect output{0, 0, pixels->w, pixels->h};
  SDL_Rect shown;
  if (!SDL_IntersectRect(&placed, &output, &shown)) return true;
  if (clip && !SDL_IntersectRect(&shown, clip, &shown)) return true;
  void* texels = nullptr;
  int pitch = 0;
  // What was drawn before lies under the copy.
  SDL_RenderFlush(target);
  if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return false;
  const auto* source = static_cast<const std::uint8_t*>(texels) +
                       static_cast<std::ptrdiff_t>(part.y + shown.y - placed.y) * pitch +
                       static_cast<std::ptrdiff_t>(part.x + shown.x - placed.x) * 4;
  auto* out = static_cast<std::uint8_t*>(pixels->pixels) +
              static_cast<std::ptrdiff_t>(shown.y) * pixels->pitch +
              static_cast<std::ptrdiff_t>(shown.x) * 4;
  copyRows(source, pitch, out, pixels->pitch, shown.w, shown.h, mask);
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace engine::sdl
