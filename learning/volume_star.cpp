/*
 * Decides the star by one comparison, in which exactly 0.8 already counts.
 */
#include "learning/volume_star.h"

namespace volume_star {

bool showsStar(double previousKnownShare) {
  return previousKnownShare >= kKnownShareForStar;
}

}  // namespace volume_star
