// A drawn picture's pixels, and how two pictures drawn two ways compare: the tests that check
// that a faster way of drawing leaves the same picture.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/geometry.h"

namespace testing_support {

// Every pixel of a 32-bit surface, row by row.
inline std::vector<std::uint32_t> surfacePixels(SDL_Surface* s) {
  std::vector<std::uint32_t> all(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&all[static_cast<std::size_t>(y) * s->w],
                static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  return all;
}

// How many pixels of two pictures of one size differ by more than `tolerance` in some channel.
inline std::size_t differingPixels(const std::vector<std::uint32_t>& a,
                                   const std::vector<std::uint32_t>& b, int tolerance) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(static_cast<int>(a[i] >> shift & 255) - static_cast<int>(b[i] >> shift & 255)) >
          tolerance) {
        ++differing;
        break;
      }
  return differing + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

inline std::size_t differingPixels(const std::vector<engine::Color4B>& a,
                                   const std::vector<engine::Color4B>& b, int tolerance) {
  const auto packed = [](const std::vector<engine::Color4B>& colours) {
    std::vector<std::uint32_t> out;
    for (const engine::Color4B& c : colours)
      out.push_back(static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                    static_cast<std::uint32_t>(c.b) << 8 | c.a);
    return out;
  };
  return differingPixels(packed(a), packed(b), tolerance);
}

}  // namespace testing_support
