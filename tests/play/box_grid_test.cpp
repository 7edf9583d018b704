// Where the game selection puts its boxes: two rows of two clear of the panel's rim, and a
// grid that fits any number of games into the panel without two boxes touching.
#include "play/box_grid.h"

#include <gtest/gtest.h>

namespace {

constexpr engine::Size kPanel{1078, 508};
constexpr engine::Size kBox{380, 220};

struct Rect {
  float left, bottom, right, top;
};

Rect boxAt(const BoxPlace& place) {
  const float w = kBox.width * place.scale / 2, h = kBox.height * place.scale / 2;
  return {place.position.x - w, place.position.y - h, place.position.x + w, place.position.y + h};
}

// The panel's face, inside its rim: 17 from the top edge, 29 from the bottom one (its shadow).
constexpr float kFaceTop = kPanel.height - 17, kFaceBottom = 29;

TEST(GameBoxPlaces, UpToFourGamesStandInTwoRowsOfTwoClearOfTheRim) {
  const auto places = gameBoxPlaces(4, kPanel, kBox);
  ASSERT_EQ(places.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(places[i].scale, 0.9f) << i;
  // Two rows of two, each row level, the columns either side of the middle.
  EXPECT_EQ(places[0].position.y, places[1].position.y);
  EXPECT_EQ(places[2].position.y, places[3].position.y);
  EXPECT_FLOAT_EQ(places[0].position.x + places[1].position.x, kPanel.width);
  EXPECT_EQ(places[0].position.x, places[2].position.x);
  EXPECT_EQ(places[1].position.x, places[3].position.x);
  // Both rows stand on the face, as far from its top as from its bottom, and apart.
  const Rect top = boxAt(places[0]), bottom = boxAt(places[2]);
  EXPECT_GE(kFaceTop - top.top, 20);
  EXPECT_GE(bottom.bottom - kFaceBottom, 20);
  EXPECT_NEAR(kFaceTop - top.top, bottom.bottom - kFaceBottom, 0.5f);
  EXPECT_GE(top.bottom - bottom.top, 20);
  EXPECT_GE(boxAt(places[1]).left - top.right, 20);
  EXPECT_EQ(gameBoxPlaces(3, kPanel, kBox).size(), 3u);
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
      // Clear of the panel's rim and its shadow.
      EXPECT_GE(a.left, 24);
      EXPECT_GE(a.bottom, kFaceBottom + 7);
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
