// hijaiyah --progress [--store PATH]: what the child knows of each letter, as CSV on standard
// output (see learning/mastery.h), read from the store without changing it.
#pragma once

#include <ostream>
#include <string>

// 0 after printing the CSV; 1 after one line on `errors` when the store cannot be read or
// `storePath` is empty (there is no store).
int progressCommand(const std::string& storePath, std::ostream& out, std::ostream& errors);
