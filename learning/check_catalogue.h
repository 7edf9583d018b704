// `hijaiyah --check-catalogue FILE`: reads a catalogue and writes one line per broken rule.
#pragma once

#include <ostream>
#include <string>

namespace catalogue {

// 0 when the file is a sound catalogue (nothing written); 1 with one line per broken rule, or
// with the reader's message when the file is not a well-formed property list.
int checkCatalogueCommand(const std::string& file, std::ostream& out);

}  // namespace catalogue
