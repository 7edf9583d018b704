/*
 * Seeds both generators with one value and builds a fresh distribution per draw, keeping no state
 * between draws but theirs.
 */
#include "engine/random.h"

#include <cstdlib>

namespace engine {

Random::Random(std::uint32_t seed) {
  this->seed(seed);
}

void Random::seed(std::uint32_t seed) {
  engine_.seed(seed);
  std::srand(seed);
}

int Random::uniform(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

}  // namespace engine
