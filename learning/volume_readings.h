// What a volume of the catalogue teaches, for counting what the child knows of it: volume 1's
// 28 letters, a later volume's readings (its syllables, by their voice names: "bi", "baa") in
// the order its pages first use them.
#pragma once

#include <string>
#include <vector>

#include "engine/history.h"
#include "engine/store.h"
#include "engine/value.h"
#include "learning/mastery.h"

namespace catalogue {

// How many volumes the catalogue holds.
int volumeCount(const engine::Value& root);

// The volume last studied ("jilid_terakhir"), which the games draw from and the report shows
// first: volume 1 when none was or when the catalogue, of `volumeCount` volumes, has no such
// volume.
int lastStudiedVolume(engine::KeyValueStore& store, int volumeCount);

// The Arabic of each of `readings`, as a cell shows it alone: the text of its first syllable
// in the volume, its joiners taken out (empty for a reading the volume does not use).
std::vector<std::string> readingTexts(const engine::Value& root, const mastery::Readings& readings);

// The readings of `volume` (1-based). A volume the catalogue lacks has none; the keys are
// looked up unchecked, so a broken branch adds nothing.
mastery::Readings volumeReadings(const engine::Value& root, int volume);

// The share of `volume`'s readings `child` knows, 0 to 1 (mastery::knownShare), counted from
// the child's answers on that volume; 0 when the history cannot be read.
double knownShareOfVolume(engine::History& history, int child, const engine::Value& root,
                          int volume);

}  // namespace catalogue
