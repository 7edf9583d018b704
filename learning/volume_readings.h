// What a volume of the catalogue teaches, for counting what the child knows of it: volume 1's
// 28 letters, a later volume's readings (its syllables, by their voice names: "bi", "baa") in
// the order its pages first use them.
#pragma once

#include "engine/value.h"
#include "learning/mastery.h"

namespace catalogue {

// How many volumes the catalogue holds.
int volumeCount(const engine::Value& root);

// The readings of `volume` (1-based). A volume the catalogue lacks has none; the keys are
// looked up unchecked, so a broken branch adds nothing.
mastery::Readings volumeReadings(const engine::Value& root, int volume);

}  // namespace catalogue
