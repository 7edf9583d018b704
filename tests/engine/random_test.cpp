/*
 * Checks that the random source is repeatable from its seed, that seeding also covers the C
 * library's generator, and that integer draws fill a closed range.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace engine {
namespace {

// The wide range makes it very unlikely that two different seeds give equal lists.
std::vector<int> draws(Random& random, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.uniform(0, 1000000));
  return out;
}

TEST(RandomTest, SameSeedGivesSameDraws) {
  Random first(42);
  const auto expected = draws(first, 50);
  Random second(7);
  // Seeding again must discard the state left by the first seed.
  second.seed(42);
  EXPECT_EQ(draws(second, 50), expected);
  Random other(43);
  EXPECT_NE(draws(other, 50), expected);
}

TEST(RandomTest, SeedAlsoFixesTheCLibraryRand) {
  Random random;
  random.seed(99);
  const int first = std::rand();
  const int secondDraw = std::rand();
  random.seed(99);
  EXPECT_EQ(std::rand(), first);
  EXPECT_EQ(std::rand(), secondDraw);
}

TEST(RandomTest, EngineIsTheStandardMersenneTwister) {
  // The engine is shared with code that draws from it directly; it must be mt19937 itself.
  Random random(5489);
  // Equal seeds give equal first outputs only if the engine adds no seeding step of its own.
  std::mt19937 reference(5489);
  EXPECT_EQ(random.engine()(), reference());
}

struct RangeCase {
  int lo;
  int hi;
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, StaysInTheClosedRangeAndReachesBothEnds) {
  const auto [lo, hi] = GetParam();
  Random random(2024);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.uniform(lo, hi);
    ASSERT_GE(value, lo);
    ASSERT_LE(value, hi);
    seen.insert(value);
  }
  EXPECT_TRUE(seen.count(lo));
  EXPECT_TRUE(seen.count(hi));
  // Every value in between must turn up too: -2 to 2 needs five distinct values, and 0 to 0 just
  // one. The set seed makes the outcome repeatable.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{1, 3}, RangeCase{3, 5}, RangeCase{0, 0},
                                           RangeCase{1, 4}, RangeCase{-2, 2}, RangeCase{0, 19}));

}  // namespace
}  // namespace engine
