// `hijaiyah --check-catalogue FILE`: reads a catalogue and writes one line per broken rule and
// per file of the asset tree that it names and that is missing.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "learning/catalogue_validator.h"

namespace catalogue {

// 0 when the file is a sound catalogue (nothing written); 1 with one line per broken rule, or
// with one line naming the file when it is not an ordinary file of at most 64 MB that holds a
// well-formed property list. The rules of `games` count too: a catalogue the games cannot draw
// from is not sound. With a `tree`, every page picture and every voice (in its volume's folder)
// must be in it as well.
int checkCatalogueCommand(const std::string& file, std::ostream& out,
                          std::span<const DrawRule> games, const engine::Assets* tree = nullptr);

}  // namespace catalogue
