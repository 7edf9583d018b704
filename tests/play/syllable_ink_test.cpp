// What a child sees of an item in every game: its three syllables inside the panel, balloon
// or bubble that carries them, first at the right, with clear space between them, measured from
// the ink the real renderer draws for the shipped catalogue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/sdl/software_frame.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"
#include "tests/support/ink.h"

namespace {

using testing_support::AppHarness;

// The least clear space between two syllables that still reads as a gap.
constexpr float kGap = 8;

using Box = testing_support::InkBox;
using testing_support::inkIn;

bool carriesAnItem(const engine::Node& node) {
  return node.name().rfind("jawab_", 0) == 0 || node.name().rfind("angka_", 0) == 0;
}

TEST(SyllableInk, EveryGameShowsThreeSeparateSyllablesInsideWhatCarriesThem) {
  // When each game shows its items: the panels have grown, the balloons are up, the first
  // bubbles are rising.
  const std::pair<int, double> games[] = {{1, 2.0}, {2, 8.0}, {3, 9.0}, {4, 6.0}};
  for (const auto& [game, when] : games) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("Play" + std::to_string(game) + " seed " + std::to_string(seed));
      AppHarness h;
      h.random.seed(seed);
      h.start(gameScene(h.director(), game));
      h.wait(when);
      engine::sdl::SoftwareFrame frame({1280, 768}, h.runner.assets(), h.runner.events());
      ASSERT_TRUE(frame.valid());
      int carriers = 0;
      for (auto* holder : testing_support::allOfType<engine::Button>(h.scene())) {
        if (!carriesAnItem(*holder)) continue;
        ++carriers;
        const engine::Size size = holder->contentSize();
        const auto pieces = testing_support::childrenOfType<engine::Label>(*holder);
        ASSERT_EQ(pieces.size(), 3u);
        std::array<Box, 3> boxes;
        for (std::size_t k = 0; k < 3; ++k) {
          SCOPED_TRACE(holder->name() + " syllable " + std::to_string(k + 1) + " " +
                       pieces[k]->string());
          boxes[k] = inkIn(*pieces[k], frame.renderer());
          EXPECT_GE(boxes[k].left, 0);
          EXPECT_LE(boxes[k].right, size.width);
          EXPECT_GE(boxes[k].bottom, 0);
          EXPECT_LE(boxes[k].top, size.height);
          if (k > 0) {
            EXPECT_LE(boxes[k].right + kGap, boxes[k - 1].left);
          }
        }
      }
      EXPECT_GE(carriers, game == 3 ? 1 : 3);
    }
  }
}

// The dark pieces of ink drawn inside a rectangle of the frame (pixels, top-left origin), each
// as its bounding box in pixels.
struct InkPiece {
  int left, top, right, bottom, pixels;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

std::vector<InkPiece> inkPieces(SDL_Surface* s, int left, int top, int right, int bottom) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, s->w - 1), bottom = std::min(bottom, s->h - 1);
  const int w = right - left + 1, h = bottom - top + 1;
  if (w <= 0 || h <= 0) return {};
  auto dark = [&](int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const char*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return std::max({r, g, b}) < 90;
  };
  std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
  std::vector<InkPiece> pieces;
  for (int y0 = top; y0 <= bottom; ++y0)
    for (int x0 = left; x0 <= right; ++x0) {
      if (seen[static_cast<std::size_t>((y0 - top) * w + x0 - left)] || !dark(x0, y0)) continue;
      InkPiece piece{x0, y0, x0, y0, 0};
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      seen[static_cast<std::size_t>((y0 - top) * w + x0 - left)] = 1;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++piece.pixels;
        piece.left = std::min(piece.left, x), piece.right = std::max(piece.right, x);
        piece.top = std::min(piece.top, y), piece.bottom = std::max(piece.bottom, y);
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          if (nx < left || nx > right || ny < top || ny > bottom) continue;
          char& mark = seen[static_cast<std::size_t>((ny - top) * w + nx - left)];
          if (!mark && dark(nx, ny)) {
            mark = 1;
            todo.emplace_back(nx, ny);
          }
        }
      }
      pieces.push_back(piece);
    }
  return pieces;
}

// The letters of the bubble grid read by their dots: the dot under a ba is drawn at least 8
// pixels across and high on a 1024 x 768 screen, and as much larger on the others as the screen
// draws everything larger. Measured on the ink of the ba, in the shipped catalogue's font.
TEST(SyllableInk, TheBubbleGridsDotsAreAtLeastEightPixelsAt1024x768) {
  const std::string ba = "\u0628\u064e";
  for (const engine::Size size :
       {engine::Size{1024, 768}, engine::Size{1280, 768}, engine::Size{2400, 1080}}) {
    SCOPED_TRACE(testing_support::sizeName(size));
    bool measured = false;
    for (unsigned seed = 1; seed <= 40 && !measured; ++seed) {
      AppHarness h(size);
      h.random.seed(seed);
      h.start(gameScene(h.director(), 4));
      h.wait(3.0);
      const engine::Label* piece = nullptr;
      for (auto* bubble : h.allShowing("bermain/pecah-gelembung.png"))
        for (auto* label : testing_support::childrenOfType<engine::Label>(*bubble))
          if (label->string() == ba) piece = label;
      if (!piece) continue;
      engine::sdl::SoftwareFrame frame(size, h.runner.assets(), h.runner.events());
      ASSERT_TRUE(frame.valid());
      frame.draw(h.director());
      // The ba's ink on the frame, in pixels from the top left.
      const Box ink = inkIn(*piece, frame.renderer());
      const float perUnit = h.director().scaleFactor();
      const engine::Vec2 low = piece->parent()->convertToWorldSpace({ink.left, ink.bottom});
      const engine::Vec2 high = piece->parent()->convertToWorldSpace({ink.right, ink.top});
      const int left = static_cast<int>(low.x * perUnit) - 1;
      const int right = static_cast<int>(high.x * perUnit) + 1;
      const int top = static_cast<int>(size.height - high.y * perUnit) - 1;
      const int bottom = static_cast<int>(size.height - low.y * perUnit) + 1;
      auto pieces = inkPieces(frame.surface(), left, top, right, bottom);
      // The letter's body, its fathah above and its dot under it: the dot is the piece lowest
      // down, a small one.
      ASSERT_GE(pieces.size(), 3u) << "the ba's body, fathah and dot";
      const auto dot = *std::max_element(pieces.begin(), pieces.end(),
                                         [](auto& a, auto& b) { return a.top < b.top; });
      // Whole pixels: 8 at 1024 x 768, 10 at 1280 x 768, 14 at 2400 x 1080.
      const float least = std::floor(8.0f * perUnit / 0.8f);
      EXPECT_GE(dot.width(), least) << "the dot across";
      EXPECT_GE(dot.height(), least) << "the dot high";
      measured = true;
    }
    EXPECT_TRUE(measured) << "no deal showed a ba";
  }
}

}  // namespace
