// The small star on a book of the volume choice: it shows once the child knows most of the
// readings of the volume before, as a sign that the book is a good next step. Every book opens
// whether or not it shows the star; a parent decides what a child reads.
#pragma once

namespace volume_star {

// At least this share of the volume before must be known.
inline constexpr double kKnownShareForStar = 0.8;

// Whether a book shows its star, given the share (0 to 1) of the previous volume's readings
// that the child knows (catalogue::knownShareOfVolume).
bool showsStar(double previousKnownShare);

}  // namespace volume_star
