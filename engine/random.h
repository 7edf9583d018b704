// The one shared random engine: a 32-bit Mersenne twister giving uniform integers in a closed
// range. Seeding it (the constructor does too) also seeds the C library's rand, which a few
// game draws use, so one seed fixes every draw.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = std::mt19937::default_seed);

  void seed(std::uint32_t seed);
  // A whole number drawn uniformly from lo to hi, both included; lo must not exceed hi.
  int uniform(int lo, int hi);
  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
