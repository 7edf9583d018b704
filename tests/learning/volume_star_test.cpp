// The star rule of the volume choice, and the known share it is given for volume 1.
#include "learning/volume_star.h"

#include <gtest/gtest.h>

#include "learning/mastery.h"

namespace {

// The limit itself earns the star: 0.79 shows none and 0.8 does, so a strict comparison in
// showsStar would fail here.
TEST(VolumeStar, ShowsFromFourFifthsOfThePreviousVolumeKnown) {
  const struct {
    double share;
    bool star;
  } cases[] = {{0.0, false}, {0.5, false}, {0.79, false}, {0.8, true}, {0.95, true}, {1.0, true}};
  for (const auto& c : cases) EXPECT_EQ(volume_star::showsStar(c.share), c.star) << c.share;
}

TEST(VolumeStar, TheShareOfVolumeOneCountsOnlyKnownLetters) {
  const struct {
    std::size_t known, learning;
    double share;
  } cases[] = {{0, 0, 0.0}, {0, 28, 0.0}, {14, 10, 0.5}, {28, 0, 1.0}};
  for (const auto& c : cases) {
    mastery::Progress progress;
    progress.letters.resize(28);
    for (std::size_t l = 0; l < c.known; ++l) progress.letters[l].state = mastery::State::Known;
    // Learning letters follow the known ones without overlap. With 14 known and 10 learning,
    // indexes 14 to 23 are set and four letters keep their default state; the share is 14 / 28 =
    // 0.5.
    for (std::size_t l = c.known; l < c.known + c.learning; ++l)
      progress.letters[l].state = mastery::State::Learning;
    EXPECT_DOUBLE_EQ(mastery::knownShare(progress), c.share) << c.known;
  }
}

}  // namespace
