// The areas a frame's drawing changed against the frame before: only the commands that differ,
// where they were and where they are, those that overlap joined and those apart kept apart; the
// whole output when the lists cannot be matched.
#include "engine/sdl/draw_list.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::DrawList;

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Rect kWhole{0, 0, 10, 10};

DrawList withCopies(std::initializer_list<SDL_FRect> places, SDL_Rect clip = {0, 0, 320, 192}) {
  DrawList list;
  list.clip(clip);
  for (const SDL_FRect& to : places)
    list.copy(nullptr, SDL_BLENDMODE_BLEND, kWhite, kWhole, to, 0, SDL_FLIP_NONE);
  return list;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(DrawListChange, IsWhereTheChangedCommandWasAndIs) {
  const DrawList before = withCopies({{0, 0, 320, 192}, {100, 50, 10, 10}});
  const DrawList after = withCopies({{0, 0, 320, 192}, {104.5f, 50, 10, 10}});
  const auto areas = after.changedAreas(before);
  ASSERT_TRUE(areas.has_value());
  ASSERT_EQ(areas->size(), 1u);
  const SDL_Rect& area = areas->front();
  // From the old place's left edge to the new place's right edge, a pixel wider all round.
  EXPECT_TRUE(sameRect(area, {99, 49, 17, 12}))
      << area.x << "," << area.y << " " << area.w << "x" << area.h;
}

TEST(DrawListChange, ChangesApartAreDrawnAsAreasApart) {
  const DrawList before = withCopies({{0, 0, 320, 192}, {10, 10, 10, 10}, {250, 150, 10, 10}});
  const DrawList after = withCopies({{0, 0, 320, 192}, {12, 10, 10, 10}, {250, 152, 10, 10}});
  const auto areas = after.changedAreas(before);
  ASSERT_TRUE(areas.has_value());
  ASSERT_EQ(areas->size(), 2u);
  EXPECT_TRUE(sameRect((*areas)[0], {9, 9, 14, 12}));
  EXPECT_TRUE(sameRect((*areas)[1], {249, 149, 12, 14}));
}

TEST(DrawListChange, ManyChangesApartAreDrawnAsOneAreaAroundThem) {
  DrawList before, after;
  before.clip({0, 0, 320, 192});
  after.clip({0, 0, 320, 192});
  for (int i = 0; i < 6; ++i) {
    const float x = 10 + 50 * static_cast<float>(i);
    before.copy(nullptr, SDL_BLENDMODE_BLEND, kWhite, kWhole, {x, 10, 10, 10}, 0, SDL_FLIP_NONE);
    after.copy(nullptr, SDL_BLENDMODE_BLEND, kWhite, kWhole, {x, 12, 10, 10}, 0, SDL_FLIP_NONE);
  }
  const auto areas = after.changedAreas(before);
  ASSERT_TRUE(areas.has_value());
  ASSERT_EQ(areas->size(), 1u);
  EXPECT_TRUE(sameRect(areas->front(), {9, 9, 262, 14}));
}

TEST(DrawListChange, ATurnedCopyCoversItsTurnedCorners) {
  DrawList before = withCopies({{100, 100, 20, 20}});
  DrawList after;
  after.clip({0, 0, 320, 192});
  after.copy(nullptr, SDL_BLENDMODE_BLEND, kWhite, kWhole, {100, 100, 20, 20}, 45, SDL_FLIP_NONE);
  const auto areas = after.changedAreas(before);
  ASSERT_TRUE(areas.has_value());
  ASSERT_EQ(areas->size(), 1u);
  // Turned by an eighth, the square reaches 10·√2 from its centre (110, 110).
  EXPECT_LE(areas->front().x, 95);
  EXPECT_GE(areas->front().x + areas->front().w, 125);
}

TEST(DrawListChange, TheSameListChangesNothing) {
  const DrawList list = withCopies({{10, 10, 20, 20}});
  const auto areas = list.changedAreas(withCopies({{10, 10, 20, 20}}));
  ASSERT_TRUE(areas.has_value());
  EXPECT_TRUE(areas->empty());
}

TEST(DrawListChange, ListsThatCannotBeMatchedChangeTheWholeOutput) {
  const DrawList two = withCopies({{10, 10, 20, 20}, {40, 10, 20, 20}});
  EXPECT_FALSE(withCopies({{10, 10, 20, 20}}).changedAreas(two).has_value()) << "one fewer";
  EXPECT_FALSE(withCopies({{10, 10, 20, 20}, {40, 10, 20, 20}}, {0, 0, 100, 100})
                   .changedAreas(two)
                   .has_value())
      << "another clip";
}

}  // namespace
