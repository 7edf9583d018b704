// The areas a frame's drawing changed against the frame before: only the commands that differ,
// where they were and where they are, those that overlap joined and those apart kept apart, or
// large ones that overlap as the pixels they cover; the whole output when the lists cannot be
// matched.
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

TEST(DrawListChange, LargeChangesThatOverlapAreDrawnAsThePixelsTheyCoverAndNoMore) {
  // Two large bubbles side by side, one a little higher, each rising by two pixels: the area
  // around both would draw a large empty corner again.
  const DrawList before = withCopies({{0, 0, 320, 192}, {10, 150, 200, 200}, {180, 10, 200, 200}});
  const DrawList after = withCopies({{0, 0, 320, 192}, {10, 148, 200, 200}, {180, 8, 200, 200}});
  const auto areas = after.changedAreas(before);
  ASSERT_TRUE(areas.has_value());
  ASSERT_GT(areas->size(), 1u);
  long pixels = 0;
  for (std::size_t i = 0; i < areas->size(); ++i) {
    const SDL_Rect& a = (*areas)[i];
    pixels += static_cast<long>(a.w) * a.h;
    for (std::size_t j = i + 1; j < areas->size(); ++j)
      EXPECT_FALSE(SDL_HasIntersection(&a, &(*areas)[j])) << i << " and " << j;
  }
  // Every pixel of each bubble's old and new place is in one of them.
  for (const SDL_Rect& place : {SDL_Rect{9, 147, 202, 204}, SDL_Rect{179, 7, 202, 204}})
    for (int y = place.y; y < place.y + place.h; ++y)
      for (int x = place.x; x < place.x + place.w; ++x) {
        const SDL_Point p{x, y};
        bool in = false;
        for (const SDL_Rect& a : *areas) in = in || SDL_PointInRect(&p, &a);
        ASSERT_TRUE(in) << x << "," << y;
      }
  // Their union: two places of 202 by 204 overlapping by 32 by 64.
  EXPECT_EQ(pixels, 2 * 202 * 204 - 32 * 64);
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
