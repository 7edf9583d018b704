// Where the game selection puts its boxes: the four places of today, and a grid that fits any
// number of games into the panel without two boxes touching.
#include "play/box_grid.h"

#include <gtest/gtest.h>

namespace {

constexpr engine::Size kPanel{1078, 508};
constexpr engine::Size kBox{380, 220};

TEST(GameBoxPlaces, UpToFourGamesStandInTheTwoRowsOfTwo) {
  const auto places = gameBoxPlaces(4, kPanel, kBox);
  ASSERT_EQ(places.size(), 4u);
  // From the panel's top edge: 129, 129, 379 and, for the fourth, 376.
  const engine::Vec2 expected[] = {{332, 379}, {746, 379}, {332, 129}, {746, 132}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(places[i].position.x, expected[i].x) << i;
    EXPECT_EQ(places[i].position.y, expected[i].y) << i;
    EXPECT_EQ(places[i].scale, 1.0f) << i;
  }
  EXPECT_EQ(gameBoxPlaces(3, kPanel, kBox).size(), 3u);
}

struct Rect {
  float left, bottom, right, top;
};

Rect boxAt(const BoxPlace& place) {
  const float w = kBox.width * place.scale / 2, h = kBox.height * place.scale / 2;
  return {place.position.x - w, place.position.y - h, place.position.x + w, place.position.y + h};
}

TEST(GameBoxPlaces, MoreGamesFitThePanelWithoutTouchingEachOther) {
  for (std::size_t count = 5; count <= 16; ++count) {
    SCOPED_TRACE(count);
    const auto places = gameBoxPlaces(count, kPanel, kBox);
    ASSERT_EQ(places.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const Rect a = boxAt(places[i]);
      EXPECT_GT(places[i].scale, 0.3f);
      EXPECT_LE(places[i].scale, 1.0f);
      // Clear of the panel's rim.
      EXPECT_GE(a.left, 24);
      EXPECT_GE(a.bottom, 24);
      EXPECT_LE(a.right, kPanel.width - 24);
      EXPECT_LE(a.top, kPanel.height - 24);
      for (std::size_t j = 0; j < i; ++j) {
        const Rect b = boxAt(places[j]);
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.top <= b.bottom ||
                    b.top <= a.bottom)
            << "boxes " << j << " and " << i << " overlap";
      }
    }
    // In reading order: left to right, then the next row lower down.
    for (std::size_t i = 1; i < count; ++i)
      EXPECT_TRUE(places[i].position.y < places[i - 1].position.y ||
                  (places[i].position.y == places[i - 1].position.y &&
                   places[i].position.x > places[i - 1].position.x))
          << i;
  }
}

TEST(GameBoxPlaces, FiveGamesStandThreeOverTwoTheSecondRowCentred) {
  const auto places = gameBoxPlaces(5, kPanel, kBox);
  ASSERT_EQ(places.size(), 5u);
  EXPECT_FLOAT_EQ(places[1].position.x, kPanel.width / 2);
  EXPECT_FLOAT_EQ((places[3].position.x + places[4].position.x) / 2, kPanel.width / 2);
  EXPECT_FLOAT_EQ(places[0].position.y, places[2].position.y);
  EXPECT_FLOAT_EQ(places[3].position.y, places[4].position.y);
  EXPECT_LT(places[3].position.y, places[0].position.y);
}

}  // namespace
