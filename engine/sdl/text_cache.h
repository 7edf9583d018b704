// Rendered lines of text, kept as textures of one SDL renderer. A label whose text, font, size
// and colour stay the same is rendered once and its texture reused every frame; its opacity is
// applied when it is drawn, so fading costs no rendering either. (Text is rendered in its own
// colour rather than white and tinted: an untinted copy is several times cheaper to draw in
// the software renderer.) Measuring shapes the text without rendering it. What has not been
// used for a while (the label changed or went away) is released; a text whose font cannot be
// opened is not kept, and is tried again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

struct TextExtent {
  int width = 0;  // pixels
  int height = 0;
};

// Where a text's glyphs really leave ink inside its box: pixels from the box's top-left.
// Empty when nothing is drawn.
struct InkBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  // How many frames a text may go unused before it is released.
  static constexpr std::uint64_t kKeepFrames = 120;

  TextCache(SDL_Renderer* target, Log& log) : target_(target), fonts_(log), log_(log) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text in `colour` in the font file at `fontPath`, `pixelSize` pixels to the em; lines
  // break at '\n' and line up by `alignment`. No texture when it cannot be rendered.
  const Texture& get(const std::string& text, const std::string& fontPath, int pixelSize,
                     TextAlignment alignment, Color3B colour);
  // The size of the texture `get` gives for the same text, font and size, in any colour.
  TextExtent measure(const std::string& text, const std::string& fontPath, int pixelSize,
                     TextAlignment alignment);
  // The inked part of the box `measure` gives: marks above a letter and tails below it
  // included, the empty side bearings and line spacing left out.
  InkBox ink(const std::string& text, const std::string& fontPath, int pixelSize,
             TextAlignment alignment);
  // Ends a frame: releases what has not been used for kKeepFrames frames.
  void endFrame();

  // How many times text has been rendered, and how many textures are held.
  std::uint64_t renderings() const { return renderings_; }
  std::size_t size() const { return texts_.size(); }

 private:
  struct Rendered {
    Texture image;
    std::uint64_t lastUsed = 0;  // frame
  };
  struct Measured {
    TextExtent extent;
    std::uint64_t lastUsed = 0;
  };
  struct Inked {
    InkBox box;
    std::uint64_t lastUsed = 0;
  };

  // Whether the font can be had now. A text whose font cannot is not kept: it is drawn once the
  // font opens again.
  bool fontOpens(const std::string& fontPath, int pixelSize);
  // The font, set up to shape `text` in its script and direction; null when it cannot open.
  TTF_Font* fontFor(const std::string& text, const std::string& fontPath, int pixelSize);
  // The text drawn into a new surface the caller frees; null when it cannot be drawn.
  SDL_Surface* draw(const std::string& text, const std::string& fontPath, int pixelSize,
                    TextAlignment alignment, Color3B colour);
  Texture render(const std::string& text, const std::string& fontPath, int pixelSize,
                 TextAlignment alignment, Color3B colour);

  SDL_Renderer* target_;
  FontCache fonts_;
  Log& log_;
  std::unordered_map<std::string, Rendered> texts_;
  std::unordered_map<std::string, Measured> extents_;
  std::unordered_map<std::string, Inked> inks_;
  std::uint64_t frame_ = 0;
  std::uint64_t renderings_ = 0;
};

}  // namespace engine::sdl
