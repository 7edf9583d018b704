// Writing a whole output file (a screenshot) where a path names it: only an ordinary file is
// ever written. What stands at the path and is not one (a link, a device, a pipe, a folder) is
// refused and left as it is, so a write never goes through a link, into a device or waits on
// a pipe. The bytes go to a new file beside it, which is renamed into place once they are all
// on the disk: a write that fails part-way, on a full disk say, leaves the old file whole.
#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"

namespace engine {

// Writes `bytes` as the file at `path`, or says why it could not ("is a link, not an ordinary
// file", "No space left on device").
Result<void> writeOrdinaryFile(const std::string& path, std::string_view bytes);

}  // namespace engine
