// hijaiyah --progress [--volume N] [--child N] [--store PATH]: what a child knows of each reading
// of a volume (volume 1: each letter), as CSV on standard output (see learning/mastery.h), read
// from the store without changing it.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "learning/mastery.h"

// 0 after printing the CSV of `readings`, counting the answers `child` gave on their volume; 1
// after one line on `errors` when the store cannot be read or `storePath` is empty (there is no
// store); 2 after one when the store has no such child.
int progressCommand(const std::string& storePath, std::ostream& out, std::ostream& errors,
                    const mastery::Readings& readings = mastery::letterReadings(), int child = 1);

// The readings of `volume` as the catalogue at `catalogueFile` teaches them; volume 1's letters
// without reading it. Nothing, after one line on `errors`, when the catalogue cannot be read or
// holds no such volume.
std::optional<mastery::Readings> readingsForProgress(const std::string& catalogueFile, int volume,
                                                     std::ostream& errors);
