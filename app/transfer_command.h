// hijaiyah --export-progress FILE and --import-progress FILE [--store PATH]: the whole store
// written to a new file, or a store of this app from another device put in its place, the
// store before it kept as STORE.previous (as the report's buttons do).
#pragma once

#include <ostream>
#include <string>

// 0 when done (one line on `out` says where); 1 after one line on `errors` when the store
// cannot be used, FILE already exists (an export never replaces a file), or FILE is not a
// store of this app (an import then changes nothing).
int exportProgressCommand(const std::string& storePath, const std::string& file, std::ostream& out,
                          std::ostream& errors);
int importProgressCommand(const std::string& storePath, const std::string& file, std::ostream& out,
                          std::ostream& errors);
