// What a child sees of an item in every game: its three syllables inside the panel, balloon
// or bubble that carries them, first at the right, with clear space between them, measured from
// the ink the real renderer draws for the shipped catalogue.
#include <gtest/gtest.h>

#include <array>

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

}  // namespace
