// The area a frame's drawing changed against the frame before: only the commands that differ,
// where they were and where they are; the whole output when the lists cannot be matched.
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
  const auto area = after.changedArea(before);
  ASSERT_TRUE(area.has_value());
  // From the old place's left edge to the new place's right edge, a pixel wider all round.
  EXPECT_TRUE(sameRect(*area, {99, 49, 17, 12}))
      << area->x << "," << area->y << " " << area->w << "x" << area->h;
}

TEST(DrawListChange, ATurnedCopyCoversItsTurnedCorners) {
  DrawList before = withCopies({{100, 100, 20, 20}});
  DrawList after;
  after.clip({0, 0, 320, 192});
  after.copy(nullptr, SDL_BLENDMODE_BLEND, kWhite, kWhole, {100, 100, 20, 20}, 45, SDL_FLIP_NONE);
  const auto area = after.changedArea(before);
  ASSERT_TRUE(area.has_value());
  // Turned by an eighth, the square reaches 10·√2 from its centre (110, 110).
  EXPECT_LE(area->x, 95);
  EXPECT_GE(area->x + area->w, 125);
}

TEST(DrawListChange, TheSameListChangesNothing) {
  const DrawList list = withCopies({{10, 10, 20, 20}});
  const auto area = list.changedArea(withCopies({{10, 10, 20, 20}}));
  ASSERT_TRUE(area.has_value());
  EXPECT_TRUE(SDL_RectEmpty(&*area));
}

TEST(DrawListChange, ListsThatCannotBeMatchedChangeTheWholeOutput) {
  const DrawList two = withCopies({{10, 10, 20, 20}, {40, 10, 20, 20}});
  EXPECT_FALSE(withCopies({{10, 10, 20, 20}}).changedArea(two).has_value()) << "one fewer";
  EXPECT_FALSE(withCopies({{10, 10, 20, 20}, {40, 10, 20, 20}}, {0, 0, 100, 100})
                   .changedArea(two)
                   .has_value())
      << "another clip";
}

}  // namespace
