// `hijaiyah --check-catalogue FILE`: reads a catalogue and writes one line per broken rule.
#pragma once

#include <ostream>
#include <string>

namespace catalogue {

// 0 when the file is a sound catalogue (nothing written); 1 with one line per broken rule, or
// with one line naming the file when it is not an ordinary file of at most 64 MB that holds a
// well-formed property list.
int checkCatalogueCommand(const std::string& file, std::ostream& out);

}  // namespace catalogue
