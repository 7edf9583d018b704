// `hijaiyah --check-catalogue FILE`: reads a catalogue and writes one line per broken rule.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "learning/catalogue_validator.h"

namespace catalogue {

// 0 when the file is a sound catalogue (nothing written); 1 with one line per broken rule, or
// with one line naming the file when it is not an ordinary file of at most 64 MB that holds a
// well-formed property list. The rules of `games` count too: a catalogue the games cannot draw
// from is not sound.
int checkCatalogueCommand(const std::string& file, std::ostream& out,
                          std::span<const DrawRule> games);

}  // namespace catalogue
