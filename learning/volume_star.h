// The small star on a book of the volume choice: it shows once the child knows most of the
// readings of the volume before, as a sign that the book is a good next step. Every book opens
// whether or not it shows the star; a parent decides what a child reads.
#pragma once

#include <optional>

#include "engine/history.h"
#include "learning/mastery.h"

namespace volume_star {

// At least this share of the volume before must be known.
inline constexpr double kKnownShareForStar = 0.8;

// Whether a book shows its star, given the share (0 to 1) of the previous volume's readings
// that the child knows.
bool showsStar(double previousKnownShare);

// The share of volume 1's letters that are known.
double knownLetterShare(const mastery::Progress& progress);

// The share of volume `volume`'s (1-based) readings that the child `child` knows, from the
// answers of the history; nothing when it cannot be told (the history cannot be read, or the
// volume's readings are not counted).
std::optional<double> knownShareOf(engine::History& history, int child, int volume);

}  // namespace volume_star
