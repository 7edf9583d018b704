#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>

#include "engine/sdl/text_direction.h"

namespace engine::sdl {

namespace {

// What a text's shape depends on: font, size, alignment and the text itself.
std::string shapeKey(const std::string& text, const std::string& fontPath, int pixelSize,
                     TextAlignment alignment) {
  std::string key;
  key.reserve(text.size() + fontPath.size() + 16);
  key.append(fontPath).append(1, '\0').append(std::to_string(pixelSize));
  key.append(1, static_cast<char>('0' + static_cast<int>(alignment))).append(1, '\0');
  key.append(text);
  return key;
}

std::string colourKey(const std::string& shape, Color3B colour) {
  std::string key{static_cast<char>(colour.r), static_cast<char>(colour.g),
                  static_cast<char>(colour.b)};
  return key.append(shape);
}

int wrappedAlign(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

bool multiline(const std::string& text) {
  return text.find('\n') != std::string::npos;
}

template <class Map>
void forgetUnused(Map& map, std::uint64_t frame, std::uint64_t keep) {
  std::erase_if(map, [&](const auto& entry) { return frame - entry.second.lastUsed >= keep; });
}

// The smallest rectangle holding every pixel of a blended text surface (32-bit ARGB) that is
// more than faintly covered: antialiasing fringes lighter than that do not read as ink.
InkBox inkedPart(SDL_Surface& surface) {
  constexpr Uint32 kFaintest = 48;
  SDL_LockSurface(&surface);
  int left = surface.w, top = surface.h, right = -1, bottom = -1;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] >> 24) < kFaintest) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_UnlockSurface(&surface);
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// What a text gives while its font cannot be had: nothing, and nothing kept, so that it is
// tried again once the font cache tries the font again.
const Texture kNoText{};

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, text] : texts_)
    if (text.image.texture) SDL_DestroyTexture(text.image.texture);
}

const Texture& TextCache::get(const std::string& text, const std::string& fontPath, int pixelSize,
                              TextAlignment alignment, Color3B colour) {
  const std::string key = colourKey(shapeKey(text, fontPath, pixelSize, alignment), colour);
  auto found = texts_.find(key);
  if (found == texts_.end() && !fontOpens(fontPath, pixelSize)) return kNoText;
  if (found == texts_.end())
    found =
        texts_.emplace(key, Rendered{render(text, fontPath, pixelSize, alignment, colour)}).first;
  found->second.lastUsed = frame_;
  return found->second.image;
}

TextExtent TextCache::measure(const std::string& text, const std::string& fontPath, int pixelSize,
                              TextAlignment alignment) {
  const std::string key = shapeKey(text, fontPath, pixelSize, alignment);
  auto found = extents_.find(key);
  if (found == extents_.end() && !fontOpens(fontPath, pixelSize)) return {};
  if (found == extents_.end()) {
    TextExtent extent;
    if (multiline(text)) {
      // Wrapped text has no measure of its own: its rendering is the measure.
      const Texture& image = get(text, fontPath, pixelSize, alignment, {});
      extent = {image.width, image.height};
    } else if (TTF_Font* font = fontFor(text, fontPath, pixelSize); font && !text.empty()) {
      // The same measure that rendering makes its picture with.
      fonts_.library()->sizeUtf8(font, text.c_str(), &extent.width, &extent.height);
    }
    found = extents_.emplace(key, Measured{extent}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.extent;
}

InkBox TextCache::ink(const std::string& text, const std::string& fontPath, int pixelSize,
                      TextAlignment alignment) {
  const std::string key = shapeKey(text, fontPath, pixelSize, alignment);
  auto found = inks_.find(key);
  if (found == inks_.end() && !fontOpens(fontPath, pixelSize)) return {};
  if (found == inks_.end()) {
    InkBox box;
    if (SDL_Surface* surface = draw(text, fontPath, pixelSize, alignment, {255, 255, 255})) {
      box = inkedPart(*surface);
      SDL_FreeSurface(surface);
    }
    found = inks_.emplace(key, Inked{box}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.box;
}

void TextCache::endFrame() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed < kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
    it = texts_.erase(it);
  }
  forgetUnused(extents_, frame_, kKeepFrames);
  forgetUnused(inks_, frame_, kKeepFrames);
  fonts_.endFrame();
  ++frame_;
}

bool TextCache::fontOpens(const std::string& fontPath, int pixelSize) {
  return !fontPath.empty() && fonts_.get(fontPath, pixelSize);
}

TTF_Font* TextCache::fontFor(const std::string& text, const std::string& fontPath, int pixelSize) {
  TTF_Font* font = fontPath.empty() ? nullptr : fonts_.get(fontPath, pixelSize);
  if (!font) return nullptr;
  // The font is shared by every text of this size: set the run's script and direction each
  // time, so that HarfBuzz joins Arabic letters and places their harakat.
  const bool arabic = containsArabic(text);
  fonts_.library()->setScriptName(font, arabic ? "Arab" : "Latn");
  fonts_.library()->setDirection(font, arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  return font;
}

SDL_Surface* TextCache::draw(const std::string& text, const std::string& fontPath, int pixelSize,
                             TextAlignment alignment, Color3B colour) {
  TTF_Font* font = fontFor(text, fontPath, pixelSize);
  if (!font || text.empty()) return nullptr;
  const SDL_Color ink{colour.r, colour.g, colour.b, 255};
  SDL_Surface* surface = nullptr;
  if (multiline(text)) {
    fonts_.library()->setWrappedAlign(font, wrappedAlign(alignment));
    surface = fonts_.library()->renderBlendedWrapped(font, text.c_str(), ink, 0);
  } else {
    surface = fonts_.library()->renderBlended(font, text.c_str(), ink);
  }
  if (!surface) log_.printf("text not rendered: %s", TTF_GetError());
  return surface;
}

Texture TextCache::render(const std::string& text, const std::string& fontPath, int pixelSize,
                          TextAlignment alignment, Color3B colour) {
  SDL_Surface* surface = draw(text, fontPath, pixelSize, alignment, colour);
  if (!surface) return {};
  ++renderings_;
  // Blended text comes as 32-bit ARGB, the format the textures are kept in.
  Texture image{SDL_CreateTextureFromSurface(target_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!image.texture) {
    log_.printf("text not rendered: %s", SDL_GetError());
    return {};
  }
  SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  return image;
}

}  // namespace engine::sdl
